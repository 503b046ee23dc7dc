// The desktop's audio device through SDL_mixer: music on its music channel, effects on mixing
// channels. Effect ids map to channels through `channelIds_`: a channel remembers the id it last
// started, so an id whose effect ended (and whose channel was reused) is simply not found. That
// avoids SDL_mixer's finished-callbacks, which run on the audio thread.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {

// Plays music and effects through SDL_mixer, whose state is global to the process, so one static
// flag lets a single backend hold the device at a time. The factory opens the device before
// handing out a backend, and the destructor takes it down again. Sounds are loaded on first use
// and cached by path until they are unloaded, released or the backend ends. An effect takes an
// idle channel, and later calls find that channel again by the effect's id.
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// Scales 0 to 1 onto SDL_mixer's integer range and rounds to the nearest step. With a maximum of
// 128, a gain of 0.5 under an effects volume of 0.5 gives 0.25 and so 32.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlMixerAudioBackend : public AudioBackend {
public:
    static bool isOpen;

    ~SdlMixerAudioBackend() override
    {
        // A backend whose open failed has already undone its own steps and owns nothing to close.
        if (!opened_) return;
        // Playback halts before the sounds are freed, and they are freed while the mixer is still
        // open. The library and the SDL subsystem then close in the reverse order of opening.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        for (auto& [path, music] : musics_) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        isOpen = false;
    }

    // Each failing step undoes the ones before it, so a failed open leaves nothing initialised and
    // the flags unset. The error text is read before the clean-up calls.
    bool open(std::string& error)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // The result is a set of decoder bits, so only the MP3 bit is tested.
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
            error = std::string("no MP3 decoder: ") + Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        setChannelCount(kInitialChannels);
        opened_ = true;
        isOpen = true;
        return true;
    }

    const char* getName() const override { return "sdl"; }

    bool playMusic(const SoundFile& sound, bool loop, std::string& error) override
    {
        Mix_Music* music = loadMusic(sound.path, error);
        if (!music) return false;
        // Different music is halted before the new one starts. If that start then fails, current_
        // still names the old music, which remains cached and can be released later.
        if (current_ && current_ != music) Mix_HaltMusic();
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            error = Mix_GetError();
            return false;
        }
        current_ = music;
        currentPath_ = sound.path;
        return true;
    }

    bool preloadMusic(const SoundFile& sound, std::string& error) override
    {
        return loadMusic(sound.path, error) != nullptr;
    }

    void stopMusic(bool releaseData) override
    {
        Mix_HaltMusic();
        // Without a release, current_ stays set after the halt, so a later call can still free the
        // data. Erasing the cache entry along with the free keeps loadMusic from returning a dead
        // pointer.
        if (releaseData && current_) {
            Mix_FreeMusic(current_);
            musics_.erase(currentPath_);
            current_ = nullptr;
            currentPath_.clear();
        }
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    bool playEffect(unsigned int id, const SoundFile& sound, const EffectParams& params, std::string& error) override
    {
        Mix_Chunk* chunk = loadChunk(sound.path, error);
        if (!chunk) return false;
        int channel = freeChannel();
        if (channel < 0) {
            error = "all " + std::to_string(kMaxChannels) + " channels are busy";
            return false;
        }
        // Volume and pan go on before the channel starts, so no buffer is mixed at the old level.
        channelGains_[channel] = params.gain;
        // The effect's own gain is stored separately from the overall volume, so setEffectsVolume
        // can recompute the product for a sound that is already playing.
        Mix_Volume(channel, mixerVolume(params.gain * effectsVolume_));
        // Panning only lowers the side turned away from. A pan of 0.5 gives left 128 and right
        // 255, and -1 gives left 255 and right 0. The facade's clamp to -1..1 keeps both values
        // within a byte.
        auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - params.pan)));
        auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + params.pan)));
        Mix_SetPanning(channel, left, right);
        if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
            error = Mix_GetError();
            return false;
        }
        // The id is stored only once the channel has started, replacing that of the effect that
        // used the channel before.
        channelIds_[channel] = id;
        return true;
    }

    void stopEffect(unsigned int id) override
    {
        if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
    }
    void pauseEffect(unsigned int id) override
    {
        if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
    }
    void resumeEffect(unsigned int id) override
    {
        if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
    }
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }

    void setEffectsVolume(float volume) override
    {
        effectsVolume_ = volume;
        // Idle channels are updated too; playEffect sets their volume again before use.
        for (int channel = 0; channel < static_cast<int>(channelGains_.size()); ++channel) {
            Mix_Volume(channel, mixerVolume(channelGains_[channel] * effectsVolume_));
        }
    }

    bool preloadEffect(const SoundFile& sound, std::string& error) override
    {
        return loadChunk(sound.path, error) != nullptr;
    }

    void unloadEffect(const SoundFile& sound) override
    {
        auto found = chunks_.find(sound.path);
        if (found == chunks_.end()) return;
        for (int channel = 0; channel < static_cast<int>(channelIds_.size()); ++channel) {
            // A channel can still report its last chunk after it has ended, so both tests are
            // needed. The chunk must not be in use when it is freed.
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(found->second);
        chunks_.erase(found);
    }

private:
    Mix_Chunk* loadChunk(const std::string& path, std::string& error)
    {
        // A cached chunk is shared by all plays of the same path. A failed load is not cached, so
        // the next request tries the file again.
        auto found = chunks_.find(path);
        if (found != chunks_.end()) return found->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            error = Mix_GetError();
            return nullptr;
        }
        chunks_.emplace(path, chunk);
        return chunk;
    }

    Mix_Music* loadMusic(const std::string& path, std::string& error)
    {
        auto found = musics_.find(path);
        if (found != musics_.end()) return found->second;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) {
            error = Mix_GetError();
            return nullptr;
        }
        musics_.emplace(path, music);
        return music;
    }

    // Keeps both vectors the same length as the requested channel count. Existing entries survive
    // growth; new ones start with id 0, which the facade never hands out, and full gain.
    void setChannelCount(int count)
    {
        Mix_AllocateChannels(count);
        channelIds_.resize(static_cast<std::size_t>(count), 0);
        channelGains_.resize(static_cast<std::size_t>(count), 1.0f);
    }

    // A channel that plays nothing (a paused one still counts as playing); more channels when all
    // are busy, so many short effects at once do not fail.
    int freeChannel()
    {
        int count = static_cast<int>(channelIds_.size());
        for (int channel = 0; channel < count; ++channel) {
            if (!Mix_Playing(channel)) return channel;
        }
        if (count >= kMaxChannels) return -1;
        // The old count is the index of the first new channel. With 16 busy channels the count
        // becomes 32 and channel 16 is returned; doubling stops at 256.
        setChannelCount(std::min(count * 2, kMaxChannels));
        return count;
    }

    int channelOf(unsigned int id) const
    {
        auto found = std::find(channelIds_.begin(), channelIds_.end(), id);
        if (found == channelIds_.end()) return -1;
        int channel = static_cast<int>(found - channelIds_.begin());
        // The stored id outlives its sound, so a match counts only while the channel is still
        // playing or paused.
        return Mix_Playing(channel) ? channel : -1;
    }

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    Mix_Music* current_ = nullptr;
    std::string currentPath_;
    std::vector<unsigned int> channelIds_;
    std::vector<float> channelGains_;
    float effectsVolume_ = 1.0f;
    bool opened_ = false;
};

bool SdlMixerAudioBackend::isOpen = false;

}  // namespace

std::unique_ptr<AudioBackend> createSdlMixerAudioBackend(std::string& error)
{
    if (SdlMixerAudioBackend::isOpen) {
        error = "the audio device is already open";
        return nullptr;
    }
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    if (!backend->open(error)) return nullptr;
    return backend;
}

}  // namespace engine
