// The SDL_mixer backend on SDL's dummy driver (set in the test environment): it opens, decodes and
// plays a short MP3 that the test encodes with LAME, refuses a file that is not audio with one log
// line, and the host's default falls back to silence when no device can be opened.
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/TempFolder.h"

using engine::TempFolder;

using engine::AudioEngine;
using engine::FileUtils;
using engine::ScopedLogCapture;

namespace {

// A mono sine tone as MP3 bytes.
std::string encodeTone(double seconds, double frequency)
{
    const int rate = 44100;
    // Half a second gives 22050 samples.
    std::vector<short> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The peak of 8000 stays well inside a short, whose limit is 32767.
        samples[i] = static_cast<short>(8000.0 * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / rate));
    }
    lame_t encoder = lame_init();
    lame_set_num_channels(encoder, 1);
    lame_set_in_samplerate(encoder, rate);
    lame_set_mode(encoder, MONO);
    lame_set_brate(encoder, 64);
    lame_init_params(encoder);
    // The worst case LAME gives for its output: 1.25 times the samples plus 7200 bytes. 22050
    // samples need 34762.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200);
    // The call takes a left and a right channel; the one tone is handed in for both.
    int size = lame_encode_buffer(encoder, samples.data(), samples.data(), static_cast<int>(samples.size()), mp3.data(),
                                  static_cast<int>(mp3.size()));
    // The encoder holds back samples until it has full frames. Flushing writes the rest behind
    // what is there already, and without it the end of the tone would be lost.
    size += lame_encode_flush(encoder, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    lame_close(encoder);
    return std::string(reinterpret_cast<const char*>(mp3.data()), static_cast<std::size_t>(std::max(size, 0)));
}

class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        assets.write("sound/tone.mp3", encodeTone(0.5, 440.0));
        assets.write("sound/short.mp3", encodeTone(0.05, 880.0));
        // The file exists, so the engine's own check lets it through and the failure has to come
        // from decoding.
        assets.write("sound/noise.mp3", std::string(4096, '\x5a'));
        FileUtils::getInstance()->setSearchPaths({assets.path()});
    }

    void TearDown() override
    {
        audio->end();
        FileUtils::getInstance()->resetSearchPaths();
    }

    TempFolder assets;
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(SdlMixerBackendTest, OpensTheDeviceAndPlaysAnMp3)
{
    ScopedLogCapture log;
    audio->initDefault();
    // Needed because plays on the silent backend succeed too: without this check the test could
    // pass with no device open. The log may be empty here, so the message tests for that first.
    ASSERT_STREQ(audio->getBackend()->getName(), "sdl") << (log.lines().empty() ? "" : log.lines()[0]);

    audio->playBackgroundMusic("sound/tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.5f);
    // false keeps the loaded music, so the next play can use it again; true, further down, lets it
    // go.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("sound/tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "kept data plays again";
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->preloadEffect("sound/short.mp3");
    unsigned int loop = audio->playEffect("sound/tone.mp3", true, 1.0f, -0.5f, 0.8f);
    unsigned int once = audio->playEffect("sound/short.mp3");
    EXPECT_NE(loop, 0u);
    EXPECT_NE(once, 0u);
    EXPECT_NE(loop, once);
    audio->setEffectsVolume(0.3f);
    audio->pauseEffect(loop);
    audio->resumeEffect(loop);
    audio->stopEffect(loop);
    audio->stopEffect(loop);  // already stopped: ignored
    audio->unloadEffect("sound/short.mp3");
    EXPECT_NE(audio->playEffect("sound/short.mp3"), 0u) << "an unloaded sound loads again";
    audio->stopAllEffects();
    // The message is evaluated only when the check fails, and then there is at least one line to
    // index.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

TEST_F(SdlMixerBackendTest, ManyEffectsAtOnceAllGetChannels)
{
    audio->initDefault();
    ASSERT_STREQ(audio->getBackend()->getName(), "sdl");
    ScopedLogCapture log;
    // SDL_mixer starts with 8 channels, so 40 sounds at once need more to be made. They loop so
    // that none ends and frees its channel.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(audio->playEffect("sound/tone.mp3", true), 0u);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdlMixerBackendTest, AFileThatIsNotAudioFailsWithOneLogLine)
{
    audio->initDefault();
    ASSERT_STREQ(audio->getBackend()->getName(), "sdl");
    ScopedLogCapture log;
    EXPECT_EQ(audio->playEffect("sound/noise.mp3"), 0u);
    audio->playBackgroundMusic("sound/noise.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    ASSERT_EQ(log.lines().size(), 2u);
    // Only the start is compared, as the reason after it comes from the library. Effect and music
    // fail separately, hence two lines.
    EXPECT_EQ(log.count("audio: cannot play sound/noise.mp3: "), 2u);
}

TEST_F(SdlMixerBackendTest, NoDeviceFallsBackToSilenceWithOneLogLine)
{
    // A copy, since setenv may invalidate the pointer getenv returned. The optional keeps an unset
    // variable apart from an empty one.
    std::optional<std::string> driver;
    if (const char* value = std::getenv("SDL_AUDIODRIVER")) driver = value;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScopedLogCapture log;
    audio->initDefault();
    // Put back before the first check: a failing ASSERT leaves the test at once, and later tests
    // would then find no driver.
    if (driver) {
        ::setenv("SDL_AUDIODRIVER", driver->c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_STREQ(audio->getBackend()->getName(), "null");
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind from position 0 can match only at the start, so this asks whether the line begins with
    // the text.
    EXPECT_EQ(log.lines()[0].rfind("audio: no audio device (", 0), 0u) << log.lines()[0];
    EXPECT_NE(audio->playEffect("sound/tone.mp3"), 0u) << "silent, but plays still succeed";

    std::string error;
    // With the driver restored, a second call replaces the silent backend by a real one.
    audio->initDefault();
    ASSERT_STREQ(audio->getBackend()->getName(), "sdl");
    // The engine holds the device by now. A direct attempt gives null and puts its reason in
    // error.
    EXPECT_EQ(engine::createSdlMixerAudioBackend(error), nullptr) << "the device opens once";
    EXPECT_FALSE(error.empty());
}

}  // namespace
