// The hosts' hooks around the game: one "scene:" line per scene that has finished entering, and
// an app sent to the background (a minimised window, a paused activity) that is silenced until it
// comes back.
#include "HostHooks.h"

#include <gtest/gtest.h>

#include "../GameSceneTest.h"
#include "SceneManager.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {

template <int N>
class Named : public Layer {
public:
    static Named* create() { return createAutoreleased<Named>(); }
    static Scene* scene() { return SceneManager::wrapInScene(create(), "Named" + std::to_string(N)); }
};

class HostHooksTest : public GameSceneTest {
protected:
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            driver.step();
            log.afterFrame();
        }
    }
    std::size_t sceneLines() { return driver.log().count("scene: "); }
    SceneLog log;
};

TEST_F(HostHooksTest, EachSceneIsLoggedOnceWhenItHasFinishedEntering)
{
    runScene(Named<1>::scene());
    log.afterFrame();
    frames(3);
    EXPECT_EQ(driver.log().count("scene: Named1"), 1u);

    SceneManager::pushTheScene<Named<2>>(0);
    frames(30);
    EXPECT_EQ(driver.log().count("scene: Named2"), 0u) << "not while the fade runs";
    frames(40);
    EXPECT_EQ(driver.log().count("scene: Named2"), 1u);

    // Popping back logs the covered scene again; an unnamed scene is not logged.
    SceneManager::popScene();
    frames(2);
    EXPECT_EQ(driver.log().count("scene: Named1"), 2u);
    director()->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(sceneLines(), 3u);
}

// The frames in which the memory a change freed went back: once per scene that finished entering,
// a few frames after, so that the scene it covered has been dropped by then.
TEST_F(HostHooksTest, FreedMemoryGoesBackOnceAfterEachSceneHasFinishedEntering)
{
    FreedMemory freed;
    std::vector<int> gaveBack;
    int frame = 0;
    auto play = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            driver.step();
            if (freed.afterFrame()) gaveBack.push_back(frame);
        }
    };
    runScene(Named<1>::scene());
    play(10);
    EXPECT_EQ(gaveBack, (std::vector<int>{FreedMemory::kFramesAfterEntering}));

    SceneManager::pushTheScene<Named<2>>(0);
    gaveBack.clear();
    int fadeEnded = -1;
    for (int i = 0; i < 120; ++i) {
        play(1);
        if (fadeEnded < 0 && !director()->isInTransition()) fadeEnded = frame - 1;
    }
    ASSERT_GT(fadeEnded, 0);
    EXPECT_EQ(gaveBack, (std::vector<int>{fadeEnded + FreedMemory::kFramesAfterEntering})) << "not during the fade";
}

class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

TEST_F(HostHooksTest, LeavingTheScreenPausesTheSoundAndSendsTheAppToTheBackground)
{
    RecordingApp app;
    AudioEngine::getInstance()->playBackgroundMusic("sound/bg_music.mp3", true);
    setAppInBackground(app, true);
    EXPECT_EQ(audio->count("pauseMusic"), 1u);
    EXPECT_EQ(audio->count("pauseAllEffects"), 1u);
    EXPECT_EQ(app.backgrounds, 1);
    setAppInBackground(app, false);
    EXPECT_EQ(audio->count("resumeMusic"), 1u);
    EXPECT_EQ(audio->count("resumeAllEffects"), 1u);
    EXPECT_EQ(app.foregrounds, 1);
}

}  // namespace
