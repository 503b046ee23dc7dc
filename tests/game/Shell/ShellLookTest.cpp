// The start-up screens as drawn, on a 3:2 screen and a wide one; each frame is also written to
// <build>/test-output/ for a look.
#include <gtest/gtest.h>

#include "../SceneLook.h"
#include "HomeScene.h"
#include "LoadingScene.h"
#include "PackageLoadingScene.h"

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

}  // namespace
