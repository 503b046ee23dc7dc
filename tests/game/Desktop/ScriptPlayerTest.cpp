// The script player against a small probe scene: the frames each command takes and the events it
// injects, points with their border flags on three screens, expectations that hold (also across a
// fade) and fail with what was there, shots, a game that ends itself, and a run cut short.
#include "ScriptPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "SceneManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {

// Records every touch and key with the frame it came after (Back comes on its release alone); a touch began at (1, 1)
// ends the game.
class Probe : public Layer {
public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    static Scene* scene() { return SceneManager::wrapInScene(create(), "Probe"); }
    static Scene* sceneNamed(const std::string& name) { return SceneManager::wrapInScene(create(), name); }

    bool init() override
    {
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            note("began", touch);
            if (touch->getLocation() == Vec2(1, 1)) Director::getInstance()->end();
            return true;
        };
        touches->onTouchMoved = [this](Touch* touch, Event*) { note("moved", touch); };
        touches->onTouchEnded = [this](Touch* touch, Event*) { note("ended", touch); };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) { noteKey("pressed", code); };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) { noteKey("released", code); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

        Label* shown = Label::createWithTTF("Shown", "fonts/SWZ721KR.TTF", 20);
        addChild(shown);
        Label* hidden = Label::createWithTTF("Hidden", "fonts/SWZ721KR.TTF", 20);
        Node* holder = Node::create();
        holder->setVisible(false);
        holder->addChild(hidden);
        addChild(holder);
        return true;
    }

    static inline std::vector<std::string>* events = nullptr;

private:
    static std::uint64_t frame() { return Director::getInstance()->getTotalFrames(); }
    void note(const char* what, Touch* touch)
    {
        const Vec2 at = touch->getLocation();
        events->push_back(std::to_string(frame()) + " " + what + " " + std::to_string(touch->getID()) + " " +
                          std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
    }
    void noteKey(const char* what, EventKeyboard::KeyCode code)
    {
        events->push_back(std::to_string(frame()) + " " + what + " " + std::to_string(static_cast<int>(code)));
    }
};

const std::string kOut = BBQ_BINARY_DIR "/test-output/script-player";

class ScriptPlayerTest : public GameSceneTest {
protected:
    explicit ScriptPlayerTest(const Size& frame = Size(960, 640)) : GameSceneTest(frame) { Probe::events = &events; }
    ~ScriptPlayerTest() override { Probe::events = nullptr; }

    // Plays `text` on the probe scene as a host would (the player after every frame) until it
    // finishes or `frameLimit` frames have run; the player's status.
    int play(const std::string& text, int frameLimit = 5000)
    {
        PlayScript script;
        std::string error;
        EXPECT_TRUE(parsePlayScript(text, script, error)) << error;
        player = std::make_unique<ScriptPlayer>(script, kOut, [this](const std::string& path) {
            shots.push_back(path);
            return savesSucceed;
        });
        if (!runningScene()) runScene(Probe::scene());
        player->afterFrame();
        for (int i = 0; i < frameLimit && !player->isFinished(); ++i) {
            driver.step();
            player->afterFrame();
        }
        return player->status();
    }
    std::uint64_t frames() const { return director()->getTotalFrames(); }

    std::unique_ptr<ScriptPlayer> player;
    std::vector<std::string> events;
    std::vector<std::string> shots;
    bool savesSucceed = true;
};

TEST_F(ScriptPlayerTest, EachCommandInjectsItsEventsAndTakesItsFrames)
{
    // The probe runs from frame 1; the first command starts after it.
    EXPECT_EQ(play("tap 100 200\n"
                   "wait 0.5\n"
                   "drag 0 0 60 30 0.05\n"
                   "back\n"
                   "down 10 10 id 1\n"
                   "move 20 20 id 1\n"
                   "up 30 30 id 1\n"),
              0);
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "1 began 0 100,200",
                  "2 ended 0 100,200",  // tap: down, a frame, up, a frame
                                        // 30 frames of wait, then the drag: 0.05 s is 3 moves along the line
                  "33 began 0 0,0", "34 moved 0 20,10", "35 moved 0 40,20", "36 moved 0 60,30", "37 ended 0 60,30",
                  "38 released 6", "39 began 1 10,10", "40 moved 1 20,20", "41 ended 1 30,30"}));
    EXPECT_EQ(frames(), 42u) << "the last command's frame runs too";
    EXPECT_TRUE(player->message().empty());
}

TEST_F(ScriptPlayerTest, ExpectationsWaitForTheSceneAndItsLabels)
{
    runScene(Probe::sceneNamed("First"));
    SceneManager::replaceTheScene<Probe>(true, -1);
    // A one-second fade: the probe is the running scene from the next frame, but not ready before
    // the fade is over.
    EXPECT_EQ(play("expect Probe\nexpect-text Shown\n"), 0);
    EXPECT_GE(frames(), 60u);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(play("expect-text Shown"), 0);
}

TEST_F(ScriptPlayerTest, AFailedExpectationSaysWhatWasThereAfterTenSeconds)
{
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.1\nexpect HomeScene\nwait 1\n",
         "script: 2: expected the scene \"HomeScene\" within 10 s; the running scene is \"Probe\""},
        {"expect-text Hidden\n",
         "script: 1: expected a visible label \"Hidden\" within 10 s; the running scene is \"Probe\" and its labels "
         "read \"Shown\""},
    };
    for (const Case& c : cases) {
        events.clear();
        const std::uint64_t before = frames();
        EXPECT_EQ(play(c.script), 1) << c.script;
        EXPECT_EQ(player->message(), c.message);
        EXPECT_GE(frames() - before, static_cast<std::uint64_t>(ScriptPlayer::kExpectFrames));
        EXPECT_LE(frames() - before, static_cast<std::uint64_t>(ScriptPlayer::kExpectFrames) + 10u)
            << "the lines after a failure do not run";
    }
    director()->replaceScene(SceneManager::createTransitionScene(Probe::sceneNamed("Other"), 0));
    EXPECT_EQ(play("expect Missing"), 1);
    EXPECT_EQ(player->message(),
              "script: 1: expected the scene \"Missing\" within 10 s; the running scene is \"Other\"");
}

TEST_F(ScriptPlayerTest, ShotsGoToTheOutFolderAndAFailedOneStopsThePlay)
{
    EXPECT_EQ(play("shot home.png\nshot " + kOut + "/abs.png\nshot deep/er.png\n"), 0);
    EXPECT_EQ(shots, (std::vector<std::string>{kOut + "/home.png", kOut + "/abs.png", kOut + "/deep/er.png"}));
    EXPECT_TRUE(std::filesystem::is_directory(kOut + "/deep")) << "the folders are made";
    savesSucceed = false;
    EXPECT_EQ(play("wait 0.1\nshot x.png\nwait 1\n"), 1);
    EXPECT_EQ(player->message(), "script: 2: no frame could be written to " + kOut + "/x.png");
}

// The probe ends the game when touched at (1, 1): fine on the last line, a failure before it.
TEST_F(ScriptPlayerTest, AGameThatEndsItselfOnTheLastLineEndsTheScriptWell)
{
    EXPECT_EQ(play("wait 0.1\ntap 1 1\n"), 0);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_TRUE(player->message().empty());
}

TEST_F(ScriptPlayerTest, AGameThatEndsItselfBeforeTheLastLineFails)
{
    EXPECT_EQ(play("tap 1 1\n# the rest\nwait 1\n"), 1);
    EXPECT_EQ(player->message(), "script: 1: the game ended before the script's last line had run");
}

TEST_F(ScriptPlayerTest, ARunStoppedBeforeTheEndFails)
{
    EXPECT_EQ(play("wait 1\nwait 5\n", 100), 1);
    EXPECT_EQ(player->message(), "script: 2: the run stopped before the script's end");
}

// Points with border flags land where the game puts a node with the same flags.
class ScriptPointTest : public ScriptPlayerTest, public ::testing::WithParamInterface<Size> {
protected:
    ScriptPointTest() : ScriptPlayerTest(GetParam()) {}
};

TEST_P(ScriptPointTest, FlagsMeasureFromTheNamedEdge)
{
    const Size visible = director()->getVisibleSize();
    const Vec2 offset((visible.width - 960) / 2, (visible.height - 640) / 2);
    struct Case {
        ScriptPoint point;
        Vec2 world;
    };
    const Case cases[] = {
        {{480, 320, BORDER_NONE, BORDER_NONE}, Vec2(480, 320) + offset},
        {{900, 580, BORDER_RIGHT, BORDER_TOP}, Vec2(visible.width - 60, visible.height - 60)},  // Next
        {{58, 580, BORDER_LEFT, BORDER_TOP}, Vec2(58, visible.height - 60)},                    // Back
        {{15, 15, BORDER_NONE, BORDER_BOTTOM}, Vec2(15 + offset.x, 15)},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ScriptPlayer::worldPoint(c.point).x, c.world.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(ScriptPlayer::worldPoint(c.point).y, c.world.y) << c.point.x << "," << c.point.y;
    }
    // And a tap uses them.
    EXPECT_EQ(play("tap 900 580 right top"), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "1 began 0 " + std::to_string(std::lround(visible.width - 60)) + "," +
                                  std::to_string(std::lround(visible.height - 60)));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScriptPointTest, ::testing::Values(Size(960, 640), Size(1136, 640), Size(1024, 768)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
