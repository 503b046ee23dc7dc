// The device side of AudioEngine. A backend plays what the facade asks and keeps no rules of its
// own: the facade resolves names to files, hands out effect ids and clamps volumes and pans before
// it calls here. A new backend starts with no music, no effects and both volumes at 1.
//
// Backends: SDL_mixer (the desktop's device), recording (tests; RecordingAudioBackend.h) and null
// (silence). Main thread only.
#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound as the caller named it and the file it was found at.
struct SoundFile {
    std::string name;
    std::string path;
};

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;  // playback rate; 1 = as recorded
    float pan = 0.0f;    // -1 left … 0 centre … 1 right
    float gain = 1.0f;   // 0 … 1, multiplied by the effects volume
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* getName() const = 0;

    // Plays return false and say why in `error`; the facade logs it.
    virtual bool playMusic(const SoundFile& sound, bool loop, std::string& error) = 0;
    virtual bool preloadMusic(const SoundFile& sound, std::string& error) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music plays and is not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // `id` is non-zero and new; the other effect calls may name ids that have ended (ignore them).
    virtual bool playEffect(unsigned int id, const SoundFile& sound, const EffectParams& params,
                            std::string& error) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void pauseEffect(unsigned int id) = 0;
    virtual void resumeEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Applies to the effects playing now and to later ones.
    virtual void setEffectsVolume(float volume) = 0;
    virtual bool preloadEffect(const SoundFile& sound, std::string& error) = 0;
    // Stops the effects that play this sound, then frees it.
    virtual void unloadEffect(const SoundFile& sound) = 0;
};

std::unique_ptr<AudioBackend> createNullAudioBackend();

// Opens the default audio device with SDL_mixer (MP3 included). Answers null and says why in
// `error` when there is no device or it is already open. Pitch is not supported (played at 1).
std::unique_ptr<AudioBackend> createSdlMixerAudioBackend(std::string& error);

}  // namespace engine
