// The silent backend: every play succeeds and nothing is heard. Used until a host picks a device,
// when there is none, and by logic tests.
#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {

class NullAudioBackend : public AudioBackend {
public:
    const char* getName() const override { return "null"; }

    bool playMusic(const SoundFile&, bool, std::string&) override { return true; }
    bool preloadMusic(const SoundFile&, std::string&) override { return true; }
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}

    bool playEffect(unsigned int, const SoundFile&, const EffectParams&, std::string&) override { return true; }
    void stopEffect(unsigned int) override {}
    void pauseEffect(unsigned int) override {}
    void resumeEffect(unsigned int) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
    bool preloadEffect(const SoundFile&, std::string&) override { return true; }
    void unloadEffect(const SoundFile&) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> createNullAudioBackend()
{
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
