// A backend for tests: records every call with its arguments, keeps the state a device would have
// (music playing or paused, effects started and not stopped, volumes), and can be told to fail
// plays. Install it with AudioEngine::useBackend and keep a plain pointer to inspect it:
//
//     auto owned = std::make_unique<RecordingAudioBackend>();
//     RecordingAudioBackend* audio = owned.get();
//     AudioEngine::getInstance()->useBackend(std::move(owned));
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string method;     // the AudioBackend method, e.g. "playEffect"
        std::string name;       // the sound as the caller named it; "" for calls without one
        unsigned int id = 0;    // effect calls
        bool flag = false;      // playMusic: loop; stopMusic: releaseData
        float volume = 0.0f;    // the volume setters
        EffectParams params;    // playEffect
        bool succeeded = true;  // plays and preloads

        // One line such as "playEffect(sound/a.mp3, id=1, loop, pitch=1, pan=0, gain=1)".
        std::string describe() const;
    };

    const char* getName() const override { return "recording"; }

    const std::vector<Call>& calls() const { return calls_; }
    // describe() of every call, in order.
    std::vector<std::string> lines() const;
    std::vector<Call> callsTo(std::string_view method) const;
    std::size_t count(std::string_view method) const;
    void clear() { calls_.clear(); }

    // Plays and preloads of `name` (as the caller names it) fail from now on; "" makes all fail.
    void failPlaysOf(const std::string& name) { failing_.insert(name); }
    void stopFailing() { failing_.clear(); }

    // Effects started and not stopped (or unloaded), in the order they started. A recording never
    // ends an effect by itself, one-shots included.
    const std::vector<unsigned int>& activeEffects() const { return active_; }
    bool isEffectPaused(unsigned int id) const { return paused_.count(id) > 0; }
    const std::string& currentMusic() const { return music_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    bool playMusic(const SoundFile& sound, bool loop, std::string& error) override;
    bool preloadMusic(const SoundFile& sound, std::string& error) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    void setMusicVolume(float volume) override;

    bool playEffect(unsigned int id, const SoundFile& sound, const EffectParams& params, std::string& error) override;
    void stopEffect(unsigned int id) override;
    void pauseEffect(unsigned int id) override;
    void resumeEffect(unsigned int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    bool preloadEffect(const SoundFile& sound, std::string& error) override;
    void unloadEffect(const SoundFile& sound) override;

private:
    Call& record(const char* method, const std::string& name = "");
    bool fails(const std::string& name, std::string& error);
    void forget(unsigned int id);

    std::vector<Call> calls_;
    std::set<std::string> failing_;
    std::vector<unsigned int> active_;
    std::map<unsigned int, std::string> activeNames_;
    std::set<unsigned int> paused_;
    std::string music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
