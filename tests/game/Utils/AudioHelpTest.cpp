// AudioHelp over the recording backend: the file and loop flag of every fixed effect, which effects
// keep an id and block replays, the single loop slot, music that never restarts under one name,
// and the switches stored in UserDefault and applied through the volumes.
#include "AudioHelp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// These are the names SetUp creates on disk, so an effect added to a table below needs its file
// listed here too. The loop slot test relies on "missing.mp3" not being in the list.
const char* const kSounds[] = {
    "sound/basic/select.mp3", "sound/basic/next.mp3",   "sound/basic/previous.mp3", "sound/basic/reset.mp3",
    "sound/basic/start.mp3",  "sound/basic/delete.mp3", "sound/basic/add.mp3",      "sound/basic/take_photo.mp3",
    "sound/basic/drink.mp3",  "sound/button.mp3",       "sound/puzzle_wrong.mp3",   "sound/puzzle_right.mp3",
    "sound/fry.mp3",          "sound/baby_eat.mp3",     "sound/water.mp3",          "sound/add_water.mp3",
    "sound/soda2.mp3",        "sound/add_powder.mp3",   "sound/add_egg.mp3",        "sound/corndogOK.mp3",
    "sound/cut.mp3",          "sound/bg_music.mp3",     "sound/other_music.mp3",    "sound/grill.mp3",
    "sound/sizzle.mp3",       "sound/finish.mp3"};

// The audio engine, the file lookup and the user defaults are process-wide singletons. SetUp
// points them at this test's own folders and recorder, and TearDown puts them back so that nothing
// leaks into the next test.
class AudioHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kSounds) sounds.write(name, "not decoded by the recording backend");
        // Names such as "sound/button.mp3" are relative and resolve inside the temporary folder,
        // so the tests do not depend on real sound files.
        FileUtils::getInstance()->setSearchPaths({sounds.path()});
        // An empty folder means no stored switches. This has to happen before a test constructs an
        // AudioHelp, because the constructor already applies the switches it finds.
        UserDefault::getInstance()->setFolder(store.path());
        auto owned = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before the move, since the engine becomes the owner and `owned`
        // can no longer be used. The tests then query the recorder through it.
        recording = owned.get();
        AudioEngine::getInstance()->useBackend(std::move(owned));
    }

    void TearDown() override
    {
        // AudioHelp changes both volumes on the shared engine. The switch test, for example, ends
        // with the music at 0.8, so full volume is restored here.
        AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
        AudioEngine::getInstance()->setEffectsVolume(1.0f);
        AudioEngine::getInstance()->end();
        UserDefault::getInstance()->reset();
        FileUtils::getInstance()->resetSearchPaths();
    }

    // The id the recording gave the last effect started.
    unsigned int lastEffectId() const { return recording->callsTo("playEffect").back().id; }

    TempFolder sounds;
    TempFolder store;
    // Not owned: it points into the backend held by AudioEngine and must not be used once TearDown
    // has ended the engine.
    RecordingAudioBackend* recording = nullptr;
};

using Operation = void (AudioHelp::*)();

TEST_F(AudioHelpTest, FixedEffectsPlayTheirFileWithTheirLoopFlag)
{
    struct Case {
        const char* operation;
        Operation play;
        const char* file;
        bool loop;
        bool logsVolume;  // the ones named relative to "sound/"
    };
    // The looping rows are drink, fry and soda machine. Home and selected share select.mp3, so the
    // file name alone does not tell which operation ran.
    const Case table[] = {
        {"home", &AudioHelp::playHomeEffect, "sound/basic/select.mp3", false, false},
        {"next", &AudioHelp::playNextEffect, "sound/basic/next.mp3", false, false},
        {"previous", &AudioHelp::playPreviousEffect, "sound/basic/previous.mp3", false, false},
        {"reset", &AudioHelp::playResetEffect, "sound/basic/reset.mp3", false, false},
        {"start", &AudioHelp::playStartEffect, "sound/basic/start.mp3", false, false},
        {"selected", &AudioHelp::playSelectedEffect, "sound/basic/select.mp3", false, false},
        {"delete", &AudioHelp::playDeleteEffect, "sound/basic/delete.mp3", false, false},
        {"add", &AudioHelp::playAddEffect, "sound/basic/add.mp3", false, false},
        {"camera", &AudioHelp::playCameraEffect, "sound/basic/take_photo.mp3", false, false},
        {"drink", &AudioHelp::playDrinkEffect, "sound/basic/drink.mp3", true, false},
        {"map button", &AudioHelp::playMapButtonEffect, "sound/button.mp3", false, true},
        {"wrong", &AudioHelp::playWrongEffect, "sound/puzzle_wrong.mp3", false, true},
        {"right", &AudioHelp::playRightEffect, "sound/puzzle_right.mp3", false, true},
        {"fry", &AudioHelp::playFryEffect, "sound/fry.mp3", true, false},
        {"baby eat", &AudioHelp::playBabyEatEffect, "sound/baby_eat.mp3", false, true},
        {"pour milk", &AudioHelp::playPourMilkEffect, "sound/water.mp3", false, true},
        {"pour water", &AudioHelp::playPourWaterEffect, "sound/add_water.mp3", false, true},
        {"soda machine", &AudioHelp::playSodaMachineEffect, "sound/soda2.mp3", true, false},
        {"pour powder", &AudioHelp::playPourPowderEffect, "sound/add_powder.mp3", false, true},
        {"add egg", &AudioHelp::playAddEggEffect, "sound/add_egg.mp3", false, true},
        {"OK", &AudioHelp::playOKEffect, "sound/corndogOK.mp3", false, true},
        {"cut", &AudioHelp::playCutEffect, "sound/cut.mp3", false, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.operation);
        // A new object per row starts with no kept ids, so an effect kept by an earlier row cannot
        // block this one. Clearing the recorder makes the count below cover this row alone.
        AudioHelp audio;
        recording->clear();
        // Capturing starts after the constructor has run, so the volume trace is counted for the
        // play call alone.
        ScopedLogCapture log;
        (audio.*c.play)();
        auto plays = recording->callsTo("playEffect");
        // An ASSERT rather than an EXPECT, because plays[0] would be out of bounds if nothing had
        // started. A failure here also ends the remaining rows.
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].name, c.file);
        EXPECT_EQ(plays[0].params.loop, c.loop);
        EXPECT_EQ(plays[0].params.pitch, 1.0f);
        EXPECT_EQ(plays[0].params.pan, 0.0f);
        EXPECT_EQ(plays[0].params.gain, 1.0f);
        // The trace carries the volume with six decimals, here the full 1.0. Rows without the
        // trace must show exactly zero, so adding logging to one of them fails the test.
        EXPECT_EQ(log.count("========Volume=====1.000000======="), c.logsVolume ? 1u : 0u);
    }
}

TEST_F(AudioHelpTest, KeptEffectsStartOnceUntilTheirStop)
{
    struct Case {
        const char* name;
        Operation play;
        Operation stop;
    };
    // Each row pairs a play with its own stop. The loop below goes through stop on empty, play,
    // blocked replay, stop, and play again.
    const Case table[] = {
        {"drink", &AudioHelp::playDrinkEffect, &AudioHelp::stopDrinkEffect},
        {"fry", &AudioHelp::playFryEffect, &AudioHelp::stopFryEffect},
        // A one-shot, yet its id blocks a replay after the sound has ended.
        {"pour water", &AudioHelp::playPourWaterEffect, &AudioHelp::stopPourWaterEffect},
        {"soda machine", &AudioHelp::playSodaMachineEffect, &AudioHelp::stopSodaMachineEffect},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        AudioHelp audio;
        recording->clear();
        (audio.*c.stop)();
        EXPECT_EQ(recording->count("stopEffect"), 0u) << "a stop with nothing kept reaches no player";

        (audio.*c.play)();
        // lastEffectId() takes the back of the recorded calls, so it needs at least one play since
        // the last clear().
        unsigned int first = lastEffectId();
        (audio.*c.play)();
        EXPECT_EQ(recording->count("playEffect"), 1u);

        (audio.*c.stop)();
        auto stops = recording->callsTo("stopEffect");
        ASSERT_EQ(stops.size(), 1u);
        // The stop must name the very id the play returned, otherwise the wrong sound, or none,
        // would be silenced.
        EXPECT_EQ(stops[0].id, first);

        (audio.*c.play)();
        EXPECT_EQ(recording->count("playEffect"), 2u);
        // A different id proves that the stop forgot the old one and that a new sound really
        // started.
        EXPECT_NE(lastEffectId(), first);
        (audio.*c.stop)();
    }
}

TEST_F(AudioHelpTest, TheLoopSlotHoldsOneLoopUntilItIsStopped)
{
    AudioHelp audio;
    audio.playDrinkEffect();  // the kept effects are not the loop slot
    // Drops the drink start from the record, so the single play expected below can only be the
    // grill loop.
    recording->clear();

    audio.playLoopEffect("grill.mp3");
    unsigned int grill = lastEffectId();
    audio.playLoopEffect("sizzle.mp3");
    auto plays = recording->callsTo("playEffect");
    ASSERT_EQ(plays.size(), 1u) << "a second loop is dropped, not queued";
    EXPECT_EQ(plays[0].name, "sound/grill.mp3");
    EXPECT_TRUE(plays[0].params.loop);

    audio.stopLoopEffect();
    auto stops = recording->callsTo("stopEffect");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, grill);
    audio.stopLoopEffect();
    EXPECT_EQ(recording->count("stopEffect"), 1u) << "an empty slot does not touch the player";

    // The slot was emptied above, so the same file that was dropped before now starts.
    audio.playLoopEffect("sizzle.mp3");
    EXPECT_EQ(recording->callsTo("playEffect").back().name, "sound/sizzle.mp3");

    // A loop that could not start leaves the slot free.
    audio.stopLoopEffect();
    audio.playLoopEffect("missing.mp3");
    audio.playLoopEffect("grill.mp3");
    // Had the failed start occupied the slot, the grill request would have been dropped like the
    // second loop above, and the last recorded name would not be the grill.
    EXPECT_EQ(recording->callsTo("playEffect").back().name, "sound/grill.mp3");
}

TEST_F(AudioHelpTest, OneShotsAreRelativeToTheSoundFolder)
{
    AudioHelp audio;
    audio.playEffect("finish.mp3");
    // The same file twice in a row gives two plays, unlike the kept effects, which would block the
    // second.
    audio.playEffect("finish.mp3");
    auto plays = recording->callsTo("playEffect");
    ASSERT_EQ(plays.size(), 2u) << "general one-shots keep nothing";
    EXPECT_EQ(plays[1].name, "sound/finish.mp3");
    EXPECT_FALSE(plays[1].params.loop);
}

TEST_F(AudioHelpTest, MusicNeverRestartsUnderTheSameName)
{
    AudioHelp audio;
    audio.playBackGroundMusic("bg_music.mp3");
    audio.playBackGroundMusic("bg_music.mp3");
    auto plays = recording->callsTo("playMusic");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "sound/bg_music.mp3");
    // The recorder's `flag` depends on the call: for playMusic it is the loop flag, for stopMusic
    // it tells whether the data is released.
    EXPECT_TRUE(plays[0].flag) << "music loops";

    audio.stopBackGroundMusic();
    EXPECT_FALSE(recording->callsTo("stopMusic").back().flag) << "stopped without releasing its data";
    // The name is compared even after a stop, so this request is ignored. To hear the same music
    // again, another name has to be played in between, as the next two calls do.
    audio.playBackGroundMusic("bg_music.mp3");
    EXPECT_EQ(recording->count("playMusic"), 1u) << "the stopped music keeps its name";

    audio.playBackGroundMusic("other_music.mp3");
    audio.playBackGroundMusic("bg_music.mp3");
    recording->clear();
    audio.pauseBackGroundMusic();
    audio.resumeBackGroundMusic();
    // Comparing the whole list also proves that pausing and resuming cause no stop or new start.
    EXPECT_EQ(recording->lines(), (std::vector<std::string>{"pauseMusic()", "resumeMusic()"}));
    // clear() empties the list of calls but not the recorder's notion of the current music, which
    // is why the name is still known here.
    EXPECT_EQ(recording->currentMusic(), "sound/bg_music.mp3");
}

TEST_F(AudioHelpTest, PlayingMusicIsStoppedBeforeTheNextStarts)
{
    AudioHelp audio;
    audio.playBackGroundMusic("bg_music.mp3");
    // Removes the first start, leaving just the calls caused by the change of music. The exact
    // count of two below then fixes both their number and their order.
    recording->clear();
    audio.playBackGroundMusic("other_music.mp3");
    auto calls = recording->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "stopMusic");
    EXPECT_FALSE(calls[0].flag);
    EXPECT_EQ(calls[1].method, "playMusic");
    EXPECT_EQ(calls[1].name, "sound/other_music.mp3");
}

TEST_F(AudioHelpTest, SwitchesAreStoredAndActThroughTheVolumes)
{
    AudioEngine* engine = AudioEngine::getInstance();
    {
        // The inner scope destroys this object before `restarted` is built, as if the game had
        // been closed.
        AudioHelp audio;
        // Nothing is stored yet, so both switches fall back to on.
        EXPECT_TRUE(audio.isMusicOpen());
        EXPECT_TRUE(audio.isSoundOpen());
        EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.5f);
        EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 1.0f);

        audio.switchMusic();
        EXPECT_FALSE(audio.isMusicOpen());
        EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.0f);
        audio.switchSound();
        EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 0.0f);
        // A closed sound switch is a volume of zero, not a refusal to play, so the backend still
        // records the start.
        audio.playEffect("finish.mp3");
        EXPECT_EQ(recording->count("playEffect"), 1u) << "effects still start, silently";
    }

    // Both switches reached the file at once: a new run reads them back.
    UserDefault::getInstance()->setFolder(store.path());
    // Built after the folder is set again, so its constructor reads the stored values. Both are
    // off, which gives zero volumes instead of the start-up 0.5 and 1.0.
    AudioHelp restarted;
    EXPECT_FALSE(restarted.isMusicOpen());
    EXPECT_FALSE(restarted.isSoundOpen());
    EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 0.0f);

    // Flips both switches in one call. Both were off, so both come back on.
    restarted.switchVolume();
    EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.8f) << "a switch uses 0.8, not the 0.5 of start-up";
    EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 1.0f);
    UserDefault::getInstance()->setFolder(store.path());
    // The fallback passed is false, so a true result can only come from the stored value.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("isMusicOpen", false));
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("isSoundOpen", false));
}

}  // namespace
