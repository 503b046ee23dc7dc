// The skewering scene as drawn, on a 3:2 screen and a wide one: the category buttons dropping, the
// stick spinning in, the list in place, a piece flying onto the stick, the full stick with Next,
// the no-space message, another category and the reset spin. Each frame is written to
// <build>/test-output/ for a look.
#include <gtest/gtest.h>

#include <string>

#include "../SceneLook.h"
#include "ExpandScrollView.h"
#include "GameUILayoutLayer.h"
#include "ItemButton.h"
#include "SceneProbes.h"
#include "StickFoodScene.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

class StickFoodLookTest : public GameSceneLookTest {
protected:
    explicit StickFoodLookTest(const Size& frame = Size(960, 640)) : GameSceneLookTest(frame) {}

    void tapItem(StickFoodScene* scene, int i)
    {
        driver.tap(worldOf(scene->getItemList()->getInnerContainer()->getChildByTag(i)));
    }

    void lookAtEveryMoment(const std::string& suffix)
    {
        StickFoodScene* scene = runGameScene<StickFoodScene>();
        ASSERT_NE(scene, nullptr);
        driver.advance(1.2f);
        saveFrame("stick-food-buttons-dropping" + suffix);
        driver.advance(3.3f);
        saveFrame("stick-food-stick-spinning-in" + suffix);
        driver.advance(2.1f);
        saveFrame("stick-food-ready" + suffix);
        tapItem(scene, 0);
        driver.advance(1.1f);
        tapItem(scene, 1);
        driver.advance(0.5f);
        saveFrame("stick-food-piece-flying" + suffix);
        driver.advance(0.6f);
        for (int i : {2, 0, 1}) {
            tapItem(scene, i);
            driver.advance(1.1f);
        }
        saveFrame("stick-food-full" + suffix);
        tapItem(scene, 2);
        driver.advance(0.9f);
        saveFrame("stick-food-refused-piece" + suffix);
        driver.advance(0.9f);
        saveFrame("stick-food-no-space" + suffix);
        ExtensionScene::closeOpenDialog();
        driver.step();
        driver.tap(worldOf(scene->getUILayout()->getButton(TAG_RESET)));
        driver.advance(0.5f);
        saveFrame("stick-food-reset" + suffix);
        driver.advance(1.6f);
        driver.tap(worldOf(scene->getUILayer()->getChildByTag(2)));
        driver.advance(1.6f);
        tapItem(scene, 0);
        driver.advance(1.1f);
        tapItem(scene, 1);
        driver.advance(0.7f);
        saveFrame("stick-food-seafood" + suffix);
        EXPECT_TRUE(missingAssetLines().empty());
    }
};

class WideStickFoodLookTest : public StickFoodLookTest {
protected:
    WideStickFoodLookTest() : StickFoodLookTest(Size(1136, 640)) {}
};

TEST_F(StickFoodLookTest, Moments)
{
    lookAtEveryMoment("");
}

TEST_F(WideStickFoodLookTest, Moments)
{
    lookAtEveryMoment("-wide");
}

}  // namespace
