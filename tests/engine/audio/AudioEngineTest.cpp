// The facade's rules on the recording backend: ids are non-zero and new, id 0 never reaches the
// device, every failed play gives 0 and exactly one log line, arguments arrive clamped, music
// state follows play/pause/resume/stop, and volumes survive a change of backend.
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/TempFolder.h"

using engine::TempFolder;

using engine::AudioEngine;
using engine::FileUtils;
using engine::RecordingAudioBackend;
using engine::ScopedLogCapture;

namespace {

// Fixture with a recording backend installed in the shared AudioEngine. Whatever a test changes
// there outlasts the test, so TearDown has to put it back.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine looks for the file before it asks the backend, so these must exist, whatever
        // they contain.
        for (const char* name : {"sound/a.mp3", "sound/b.mp3", "sound/bg_music.mp3", "sound/bad.mp3"}) {
            assets.write(name, "not decoded by the recording backend");
        }
        FileUtils::getInstance()->setSearchPaths({assets.path()});
        recording = install();
    }

    void TearDown() override
    {
        // Volumes belong to the engine and are carried over to the next backend, so one left
        // changed would reach the next test and appear in its recorded lines.
        audio->setBackgroundMusicVolume(1.0f);
        audio->setEffectsVolume(1.0f);
        audio->end();
        FileUtils::getInstance()->resetSearchPaths();
    }

    RecordingAudioBackend* install()
    {
        auto owned = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves owned empty. The engine owns the backend from then
        // on, and this pointer is good only until useBackend or end() replaces it.
        RecordingAudioBackend* raw = owned.get();
        audio->useBackend(std::move(owned));
        return raw;
    }

    TempFolder assets;
    AudioEngine* audio = AudioEngine::getInstance();
    RecordingAudioBackend* recording = nullptr;
};

TEST_F(AudioEngineTest, EffectIdsAreNonZeroAndNeverReused)
{
    std::set<unsigned int> seen;
    for (int i = 0; i < 5; ++i) {
        unsigned int id = audio->playEffect(i % 2 ? "sound/a.mp3" : "sound/b.mp3");
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        // Stopping the effect first gives the engine every chance to hand out the same id again.
        audio->stopEffect(id);
    }
    // The old backend goes with the switch, so the member has to be set anew and not just the
    // engine told.
    recording = install();
    unsigned int afterSwitch = audio->playEffect("sound/a.mp3");
    EXPECT_NE(afterSwitch, 0u);
    EXPECT_EQ(seen.count(afterSwitch), 0u) << "ids go on counting across backends";
}

TEST_F(AudioEngineTest, IdZeroNeverReachesTheBackend)
{
    // 0 is what a failed play returns, so a caller may pass it on without checking; the engine
    // drops it before the backend sees a call.
    audio->stopEffect(0);
    audio->pauseEffect(0);
    audio->resumeEffect(0);
    EXPECT_TRUE(recording->calls().empty());

    unsigned int id = audio->playEffect("sound/a.mp3", true);
    audio->pauseEffect(id);
    EXPECT_TRUE(recording->isEffectPaused(id));
    audio->resumeEffect(id);
    audio->stopEffect(id);
    // The id is put into the expected text because ids go on counting from test to test in one
    // process. The line also shows the defaults for pitch, pan and gain.
    EXPECT_EQ(recording->lines(),
              (std::vector<std::string>{
                  "playEffect(sound/a.mp3, id=" + std::to_string(id) + ", loop, pitch=1, pan=0, gain=1)",
                  "pauseEffect(id=" + std::to_string(id) + ")", "resumeEffect(id=" + std::to_string(id) + ")",
                  "stopEffect(id=" + std::to_string(id) + ")"}));
    EXPECT_TRUE(recording->activeEffects().empty());
}

TEST_F(AudioEngineTest, FailedPlaysGiveZeroAndOneLogLine)
{
    recording->failPlaysOf("sound/bad.mp3");
    struct Case {
        const char* name;
        const char* logLine;
        // Tells the two kinds of failure apart: a missing asset is stopped in the engine, with 0
        // calls, while a sound the backend refuses has reached it, with 1.
        std::size_t backendCalls;
    };
    const Case cases[] = {
        {"sound/none.mp3", "audio: missing asset sound/none.mp3", 0},
        {"", "audio: missing asset ", 0},
        {"sound/bad.mp3", "audio: cannot play sound/bad.mp3: recorded failure", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the recorded calls but not the list of failing sounds, which is why failPlaysOf
        // is needed just once, before the loop.
        recording->clear();
        ScopedLogCapture log;
        EXPECT_EQ(audio->playEffect(c.name, true), 0u);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.logLine});
        EXPECT_EQ(recording->calls().size(), c.backendCalls);
        EXPECT_TRUE(recording->activeEffects().empty());
    }
    EXPECT_NE(audio->playEffect("sound/a.mp3"), 0u) << "a failure does not stop later plays";
}

// A tap sound or a sizzle is played over and over: the same failure of the same sound is logged
// once; another failure, or a new backend, is logged again.
TEST_F(AudioEngineTest, TheSameFailureOfASoundIsLoggedOnce)
{
    recording->failPlaysOf("sound/bad.mp3");
    ScopedLogCapture log;
    // Nine failed calls give two lines. The missing file counts as the same failure whether it is
    // asked for as an effect or as music.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect("sound/none.mp3"), 0u);
        EXPECT_EQ(audio->playEffect("sound/bad.mp3"), 0u);
        audio->playBackgroundMusic("sound/none.mp3");
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"audio: missing asset sound/none.mp3",
                                                     "audio: cannot play sound/bad.mp3: recorded failure"}));
    audio->playBackgroundMusic("sound/bad.mp3");
    // One line is from the effect and one from the music: a refusal by the backend is remembered
    // separately for each.
    EXPECT_EQ(log.count("audio: cannot play sound/bad.mp3"), 2u) << "music is another way to fail";
}

TEST_F(AudioEngineTest, ArgumentsArriveClamped)
{
    struct Case {
        float pitch, pan, gain;
        const char* expected;
    };
    // Not everything is a plain clamp. A pitch of 0 or NaN becomes 1, the normal speed. Pan is
    // held to -1..1 and NaN goes to the centre. Gain is held to 0..1 and NaN becomes 0, which is
    // silence and not full volume.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, "pitch=1, pan=0, gain=1"},  {1.5f, -0.25f, 0.5f, "pitch=1.5, pan=-0.25, gain=0.5"},
        {0.0f, 3.0f, -1.0f, "pitch=1, pan=1, gain=0"}, {NAN, -9.0f, 7.0f, "pitch=1, pan=-1, gain=1"},
        {2.0f, NAN, NAN, "pitch=2, pan=0, gain=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        recording->clear();
        unsigned int id = audio->playEffect("sound/a.mp3", false, c.pitch, c.pan, c.gain);
        EXPECT_EQ(recording->lines(), std::vector<std::string>{"playEffect(sound/a.mp3, id=" + std::to_string(id) +
                                                               ", once, " + c.expected + ")"});
    }

    audio->setBackgroundMusicVolume(1.5f);
    audio->setEffectsVolume(-0.5f);
    // The getter and the backend must agree on the clamped value, so both are checked: 1.5 becomes
    // 1 and -0.5 becomes 0.
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_EQ(recording->musicVolume(), 1.0f);
    EXPECT_EQ(recording->effectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, MusicStateFollowsTheCalls)
{
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("sound/bg_music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Asking for the state is not recorded, so just the four commands appear. Stopping without an
    // argument keeps the loaded data.
    EXPECT_EQ(recording->lines(), (std::vector<std::string>{"playMusic(sound/bg_music.mp3, loop)", "pauseMusic()",
                                                            "resumeMusic()", "stopMusic(keep)"}));

    recording->failPlaysOf("sound/bad.mp3");
    ScopedLogCapture log;
    audio->playBackgroundMusic("sound/bad.mp3");
    audio->playBackgroundMusic("sound/none.mp3");
    // playBackgroundMusic returns nothing, so a failure shows only in this state and in the log.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"audio: cannot play sound/bad.mp3: recorded failure",
                                                     "audio: missing asset sound/none.mp3"}));
}

TEST_F(AudioEngineTest, AllEffectCallsAndUnloadingReachTheBackend)
{
    unsigned int a = audio->playEffect("sound/a.mp3", true);
    unsigned int b = audio->playEffect("sound/b.mp3", true);
    audio->pauseAllEffects();
    EXPECT_TRUE(recording->isEffectPaused(a));
    EXPECT_TRUE(recording->isEffectPaused(b));
    audio->resumeAllEffects();
    EXPECT_FALSE(recording->isEffectPaused(a));

    audio->unloadEffect("sound/a.mp3");
    EXPECT_EQ(recording->activeEffects(), std::vector<unsigned int>{b}) << "unloading stops what plays it";
    audio->stopAllEffects();
    EXPECT_TRUE(recording->activeEffects().empty());

    audio->preloadEffect("sound/b.mp3");
    ScopedLogCapture log;
    audio->preloadEffect("sound/none.mp3");
    audio->unloadEffect("sound/none.mp3");
    // Of the two calls on the missing file, preloading logs and unloading adds no line; neither
    // reaches the backend, as the counts below show.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"audio: missing asset sound/none.mp3"});
    EXPECT_EQ(recording->count("preloadEffect"), 1u);
    EXPECT_EQ(recording->count("unloadEffect"), 1u);
}

TEST_F(AudioEngineTest, VolumesCarryOverToANewBackend)
{
    audio->setBackgroundMusicVolume(0.5f);
    audio->setEffectsVolume(0.0f);
    recording = install();
    // The new backend is told both volumes on being installed, before anything plays. The list is
    // exact, so an extra call there would fail too.
    EXPECT_EQ(recording->lines(), (std::vector<std::string>{"setMusicVolume(0.5)", "setEffectsVolume(0)"}));
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
}

TEST_F(AudioEngineTest, WithoutABackendTheEngineIsSilentButKeepsItsRules)
{
    // This frees the recording backend, so recording must not be used from here on. TearDown calls
    // end() a second time, which has to be harmless.
    audio->end();
    EXPECT_STREQ(audio->getBackend()->getName(), "null");
    unsigned int id = audio->playEffect("sound/a.mp3", true);
    EXPECT_NE(id, 0u);
    audio->stopEffect(id);
    ScopedLogCapture log;
    // The check for the file is the engine's own, so a missing asset fails even where there is
    // nothing to play it.
    EXPECT_EQ(audio->playEffect("sound/none.mp3"), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
