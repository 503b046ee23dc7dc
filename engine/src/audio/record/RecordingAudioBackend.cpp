// The recording backend: a call log plus just enough device state (music, active and paused
// effects, volumes) for the facade's queries to answer as a real device would.
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Logs the requests made to an audio backend and keeps a small model of what would be playing.
// Each operation first appends an entry through record, then fills in its arguments and outcome,
// and then changes the model. Plays and preloads consult the set of failing names, and a refused
// play is logged but leaves the model as it was. The query methods read the log back as text, as
// matching entries or as a count.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

// Builds one readable line, with the arguments picked by method name. A one-shot effect may read
// playEffect(hit.wav, id=3, once, pitch=1, pan=0, gain=0.5), and a refused call ends with
// "failed". The method strings here must match those passed to record, or the arguments drop out
// of the text.
std::string RecordingAudioBackend::Call::describe() const
{
    std::string text = method + "(";
    auto add = [&text](const std::string& part) {
        // A text still ending in the opening bracket has no argument yet, so the first part gets
        // no comma.
        if (text.back() != '(') text += ", ";
        text += part;
    };
    if (!name.empty()) add(name);
    if (method == "playEffect") {
        add("id=" + std::to_string(id));
        add(params.loop ? "loop" : "once");
        add("pitch=" + number(params.pitch));
        add("pan=" + number(params.pan));
        add("gain=" + number(params.gain));
    } else if (method == "stopEffect" || method == "pauseEffect" || method == "resumeEffect") {
        add("id=" + std::to_string(id));
    } else if (method == "playMusic") {
        add(flag ? "loop" : "once");
    } else if (method == "stopMusic") {
        add(flag ? "release" : "keep");
    } else if (method == "setMusicVolume" || method == "setEffectsVolume") {
        add(number(volume));
    }
    if (!succeeded) add("failed");
    return text + ")";
}

std::vector<std::string> RecordingAudioBackend::lines() const
{
    std::vector<std::string> result;
    for (const Call& call : calls_) result.push_back(call.describe());
    return result;
}

// Returns copies in call order, so the result does not change when more calls are logged.
std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::callsTo(std::string_view method) const
{
    std::vector<Call> result;
    for (const Call& call : calls_) {
        if (call.method == method) result.push_back(call);
    }
    return result;
}

std::size_t RecordingAudioBackend::count(std::string_view method) const
{
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [method](const Call& call) { return call.method == method; }));
}

// Appends an entry and hands it back by reference for the caller to complete. Callers finish with
// it before another call is recorded.
RecordingAudioBackend::Call& RecordingAudioBackend::record(const char* method, const std::string& name)
{
    Call& call = calls_.emplace_back();
    call.method = method;
    call.name = name;
    return call;
}

bool RecordingAudioBackend::fails(const std::string& name, std::string& error)
{
    if (failing_.count(name) == 0 && failing_.count("") == 0) return false;
    error = "recorded failure";
    return true;
}

bool RecordingAudioBackend::playMusic(const SoundFile& sound, bool loop, std::string& error)
{
    Call& call = record("playMusic", sound.name);
    call.flag = loop;
    call.succeeded = !fails(sound.name, error);
    // A failed play keeps the earlier music and its pause state.
    if (call.succeeded) {
        music_ = sound.name;
        musicPaused_ = false;
    }
    return call.succeeded;
}

bool RecordingAudioBackend::preloadMusic(const SoundFile& sound, std::string& error)
{
    Call& call = record("preloadMusic", sound.name);
    call.succeeded = !fails(sound.name, error);
    return call.succeeded;
}

void RecordingAudioBackend::stopMusic(bool releaseData)
{
    record("stopMusic").flag = releaseData;
    music_.clear();
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic()
{
    record("pauseMusic");
    // Pausing with no music is logged but sets no flag, so a pause cannot carry over to music
    // started later.
    if (!music_.empty()) musicPaused_ = true;
}

void RecordingAudioBackend::resumeMusic()
{
    record("resumeMusic");
    musicPaused_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume)
{
    record("setMusicVolume").volume = volume;
    musicVolume_ = volume;
}

bool RecordingAudioBackend::playEffect(unsigned int id, const SoundFile& sound, const EffectParams& params,
                                       std::string& error)
{
    Call& call = record("playEffect", sound.name);
    call.id = id;
    call.params = params;
    call.succeeded = !fails(sound.name, error);
    // Only a successful play makes the id active, with its name kept so that unloadEffect can find
    // it. Nothing here ends a one-shot effect by time; it stays active until it is stopped or its
    // sound is unloaded.
    if (call.succeeded) {
        active_.push_back(id);
        activeNames_[id] = sound.name;
    }
    return call.succeeded;
}

void RecordingAudioBackend::stopEffect(unsigned int id)
{
    record("stopEffect").id = id;
    forget(id);
}

// Removes an id from all three containers together, so none of them keeps a trace of a stopped
// effect. An unknown id changes nothing.
void RecordingAudioBackend::forget(unsigned int id)
{
    active_.erase(std::remove(active_.begin(), active_.end(), id), active_.end());
    activeNames_.erase(id);
    paused_.erase(id);
}

void RecordingAudioBackend::pauseEffect(unsigned int id)
{
    record("pauseEffect").id = id;
    // An id that is not active is logged but not marked as paused.
    if (std::find(active_.begin(), active_.end(), id) != active_.end()) paused_.insert(id);
}

void RecordingAudioBackend::resumeEffect(unsigned int id)
{
    record("resumeEffect").id = id;
    paused_.erase(id);
}

void RecordingAudioBackend::stopAllEffects()
{
    record("stopAllEffects");
    active_.clear();
    activeNames_.clear();
    paused_.clear();
}

void RecordingAudioBackend::pauseAllEffects()
{
    record("pauseAllEffects");
    paused_.insert(active_.begin(), active_.end());
}

void RecordingAudioBackend::resumeAllEffects()
{
    record("resumeAllEffects");
    paused_.clear();
}

void RecordingAudioBackend::setEffectsVolume(float volume)
{
    record("setEffectsVolume").volume = volume;
    effectsVolume_ = volume;
}

bool RecordingAudioBackend::preloadEffect(const SoundFile& sound, std::string& error)
{
    Call& call = record("preloadEffect", sound.name);
    call.succeeded = !fails(sound.name, error);
    return call.succeeded;
}

void RecordingAudioBackend::unloadEffect(const SoundFile& sound)
{
    record("unloadEffect", sound.name);
    // The ids are collected first because forget erases from activeNames_, which would invalidate
    // the iterator of the loop over it.
    std::vector<unsigned int> stopped;
    for (const auto& [id, name] : activeNames_) {
        if (name == sound.name) stopped.push_back(id);
    }
    for (unsigned int id : stopped) forget(id);
}

}  // namespace engine
