// The start-up screens as drawn, on a 3:2 screen and a wide one; each frame is also written to
// <build>/test-output/ for a look.
#include <gtest/gtest.h>

#include "../SceneLook.h"
#include "HomeScene.h"
#include "LoadingScene.h"
#include "PackageLoadingScene.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

namespace {

class ShellLookTest : public GameSceneLookTest {};
class WideShellLookTest : public GameSceneLookTest {
protected:
    WideShellLookTest() : GameSceneLookTest(Size(1136, 640)) {}
};

TEST_F(ShellLookTest, Screens)
{
    runGameScene<LoadingScene>();
    driver.advance(1.0f);
    saveFrame("shell-loading");
    ASSERT_TRUE(stepUntilScene("HomeScene"));
    driver.advance(2.5f);
    saveFrame("shell-home");
    runningScene()->removeAllChildren();
    director()->replaceScene(PackageLoadingScene::scene());
    driver.step(2);
    saveFrame("shell-package-loading");
}

TEST_F(WideShellLookTest, Screens)
{
    runGameScene<HomeScene>();
    driver.advance(2.5f);
    saveFrame("shell-home-wide");
}

TEST_F(ShellLookTest, AClippedNodeIsDrawnClippedAsOnTheScreen)
{
    Scene* stage = Scene::create();
    ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B(255, 255, 255, 255), 100, 100));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 300, 300));
    stage->addChild(clip);
    runScene(stage);
    Image* frame = saveFrame("shell-clipped");
    // Rows top-down: inside the 100-point stencil square red, outside it the black clear.
    auto red = [&](int x, int y) {
        const std::uint8_t* p = frame->getData() + (static_cast<std::size_t>(640 - 1 - y) * 960 + x) * 4;
        return p[0] == 255 && p[1] == 0 && p[2] == 0;
    };
    EXPECT_TRUE(red(50, 50));
    EXPECT_FALSE(red(200, 200));
    EXPECT_FALSE(driver.log().contains("render: a clip in a target without a stencil buffer draws unclipped"));
}

}  // namespace
