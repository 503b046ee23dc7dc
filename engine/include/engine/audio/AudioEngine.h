// The sound player: one background music and any number of effects, each effect known by the
// non-zero id its play returned.
//
// Rules the game relies on:
// - Sound names are resolved through FileUtils (search paths), so "sound/x.mp3" is an asset name.
// - A play that fails (missing file, undecodable file, device error) returns 0 (effects) or leaves
//   no new music, and logs one line: "audio: missing asset <name>" or "audio: cannot play
//   <name>: <reason>"; the same failure of the same sound again is not logged again (until the
//   backend changes), since a game plays its sounds over and over.
// - Effect ids are never 0 and never reused. Stopping, pausing or resuming id 0 does nothing;
//   an id whose effect has ended is ignored. A loop effect plays until it is stopped.
// - Volumes are 0 … 1 (clamped). The effects volume scales every effect, playing or later.
// - With no backend chosen the engine is silent (the null backend), so logic tests need no device.
// Main thread only.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Hosts: the SDL_mixer backend, or the null backend with one log line when no audio device can
    // be opened.
    void initDefault();
    // Installs `backend` (null = the null backend). The previous backend is closed, which silences
    // what it played; the volumes carry over and ids go on counting.
    void useBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // Silences everything and closes the device (the null backend takes over).
    void end() { useBackend(nullptr); }

    void preloadBackgroundMusic(const std::string& name);
    // Starts `name` on the music channel, replacing what played there (even the same music).
    void playBackgroundMusic(const std::string& name, bool loop = false);
    // Keeping the data makes a later play of the same music start at once.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while music plays and is not paused.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // Pitch is a playback rate (1 = as recorded), pan -1 (left) … 1 (right), gain 0 … 1.
    unsigned int playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);

private:
    AudioEngine();
    // The file behind `name`, or false after logging it as missing.
    bool resolve(const std::string& name, SoundFile& sound) const;
    // A sound that is missing or broken is played again and again (a sizzle, a tap): the same
    // failure of the same file is logged once per backend.
    bool isFirstReport(const char* kind, const std::string& name, const std::string& error) const;

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int lastEffectId_ = 0;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
