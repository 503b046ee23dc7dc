// AudioEngine: the rules every backend shares (name resolution, ids, clamping, one log line per
// failure) live here, so backends stay thin and the recording backend sees exactly what a device
// would be asked.
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// A NaN (from a bad division upstream) gives `whenNaN` rather than poisoning the mixer.
float clamped(float value, float low, float high, float whenNaN = 0.0f)
{
    if (std::isnan(value)) return whenNaN;
    return std::clamp(value, low, high);
}

}  // namespace

AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() : backend_(createNullAudioBackend()) {}

void AudioEngine::initDefault()
{
    // Close the current backend first: the device can only be open once.
    useBackend(nullptr);
    std::string error;
    std::unique_ptr<AudioBackend> device = createSdlMixerAudioBackend(error);
    if (!device) {
        log("audio: no audio device (%s); sound is off", error.c_str());
        return;
    }
    useBackend(std::move(device));
}

void AudioEngine::useBackend(std::unique_ptr<AudioBackend> backend)
{
    reported_.clear();
    backend_.reset();
    backend_ = backend ? std::move(backend) : createNullAudioBackend();
    if (musicVolume_ != 1.0f) backend_->setMusicVolume(musicVolume_);
    if (effectsVolume_ != 1.0f) backend_->setEffectsVolume(effectsVolume_);
}

bool AudioEngine::isFirstReport(const char* kind, const std::string& name, const std::string& error) const
{
    return reported_.insert(std::string(kind) + '\n' + name + '\n' + error).second;
}

bool AudioEngine::resolve(const std::string& name, SoundFile& sound) const
{
    sound.name = name;
    sound.path = FileUtils::getInstance()->fullPathForFilename(name);
    if (sound.path.empty()) {
        if (isFirstReport("missing", name, "")) log("audio: missing asset %s", name.c_str());
        return false;
    }
    return true;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name)
{
    SoundFile sound;
    std::string error;
    if (resolve(name, sound) && !backend_->preloadMusic(sound, error) && isFirstReport("music", name, error)) {
        log("audio: cannot load %s: %s", name.c_str(), error.c_str());
    }
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop)
{
    SoundFile sound;
    std::string error;
    if (resolve(name, sound) && !backend_->playMusic(sound, loop, error) && isFirstReport("music", name, error)) {
        log("audio: cannot play %s: %s", name.c_str(), error.c_str());
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    backend_->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic()
{
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clamped(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

unsigned int AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain)
{
    SoundFile sound;
    if (!resolve(name, sound)) return 0;
    EffectParams params;
    params.loop = loop;
    params.pitch = std::isnan(pitch) || pitch <= 0.0f ? 1.0f : pitch;
    params.pan = clamped(pan, -1.0f, 1.0f);
    params.gain = clamped(gain, 0.0f, 1.0f);
    // Ids are not reused within a run; after 2^32 - 1 plays the count wraps past 0.
    unsigned int id = ++lastEffectId_;
    if (id == 0) id = ++lastEffectId_;
    std::string error;
    if (!backend_->playEffect(id, sound, params, error)) {
        if (isFirstReport("effect", name, error)) log("audio: cannot play %s: %s", name.c_str(), error.c_str());
        return 0;
    }
    return id;
}

void AudioEngine::stopEffect(unsigned int id)
{
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned int id)
{
    if (id != 0) backend_->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned int id)
{
    if (id != 0) backend_->resumeEffect(id);
}

void AudioEngine::stopAllEffects()
{
    backend_->stopAllEffects();
}

void AudioEngine::pauseAllEffects()
{
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    backend_->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clamped(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadEffect(const std::string& name)
{
    SoundFile sound;
    std::string error;
    if (resolve(name, sound) && !backend_->preloadEffect(sound, error) && isFirstReport("effect", name, error)) {
        log("audio: cannot load %s: %s", name.c_str(), error.c_str());
    }
}

void AudioEngine::unloadEffect(const std::string& name)
{
    // Nothing can be loaded for a name that resolves to no file, so there is nothing to report.
    SoundFile sound{name, FileUtils::getInstance()->fullPathForFilename(name)};
    if (!sound.path.empty()) backend_->unloadEffect(sound);
}

}  // namespace engine
