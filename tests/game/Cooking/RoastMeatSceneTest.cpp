// The meat grill's own part: the meat's picture at each stage for either kind, where it drops in
// (and back after a burn, still turned over when it burnt on its second side), the finished meat
// on its done side, and a kind that names no pictures.
#include "RoastMeatScene.h"

#include <gtest/gtest.h>

#include <string>

#include "GrillTest.h"

using namespace engine;

namespace {

// Runs the meat grill scene for a chosen kind and item and checks the food's pictures, place and
// rotation as grilling goes on. The choice is written to the shared game data before the scene is
// created, because the scene takes its kind and item from there. Tests then move time with the
// base fixture's helpers: wait until the meat can be tapped, tap it to turn it, or leave it until
// it burns. A burn starts the side again with the raw picture, and two finished sides end the
// grilling.
class RoastMeatSceneTest : public GrillTest {
protected:
    RoastMeatScene* startWith(int kind, int item)
    {
        GrillFood<RoastMeatScene>::record();
        GameDataManager::getInstance()->bbqType = kind;
        GameDataManager::getInstance()->bbqIndex = item;
        RoastMeatScene* scene = runGameScene<RoastMeatScene>();
        grill = scene;
        return scene;
    }
    ::testing::AssertionResult showsStage(const std::string& file) const
    {
        // The normal and pressed pictures must change together, or the meat would jump to another
        // stage while a finger is on it. The disabled picture is left out, as the tests expect it
        // to be the raw one both at the start and after a burn.
        const ui::Button* meat = food();
        ::testing::AssertionResult normal = shows(meat->getNormalPicture(), file);
        if (!normal) return normal;
        return shows(meat->getPressedPicture(), file);
    }
};

TEST_F(RoastMeatSceneTest, TheMeatShowsItsPictureOfEachStageForEitherKind)
{
    struct Case {
        int kind;
        int item;
        const char* raw;
        const char* halfDone;
        const char* done;
        const char* burnt;
    };
    // Sausage pictures run from 1 to 4 but marinade pictures from 2 to 5, since marinade numbers 0
    // and 1 are the meat before and after marinating. Item 0 covers the lowest index.
    const Case cases[] = {
        {BBQ_SAUSAGE, 4, "content/make/bbq/sausage/sausage4_1.png", "content/make/bbq/sausage/sausage4_2.png",
         "content/make/bbq/sausage/sausage4_3.png", "content/make/bbq/sausage/sausage4_4.png"},
        {BBQ_MARINADE, 4, "content/make/bbq/marinade/marinade4_2.png", "content/make/bbq/marinade/marinade4_3.png",
         "content/make/bbq/marinade/marinade4_4.png", "content/make/bbq/marinade/marinade4_5.png"},
        {BBQ_MARINADE, 0, "content/make/bbq/marinade/marinade0_2.png", "content/make/bbq/marinade/marinade0_3.png",
         "content/make/bbq/marinade/marinade0_4.png", "content/make/bbq/marinade/marinade0_5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        RoastMeatScene* scene = startWith(c.kind, c.item);
        EXPECT_EQ(scene->getMeatType(), c.kind);
        EXPECT_EQ(scene->getMeatIndex(), c.item);
        EXPECT_TRUE(showsStage(c.raw));
        EXPECT_TRUE(shows(food()->getDisabledPicture(), c.raw));

        ASSERT_TRUE(waitUntilTappable());
        EXPECT_TRUE(showsStage(c.halfDone));
        tapFood();
        // The turn swaps pictures midway: at 0.45 s the old side still shows, at 0.55 s the new
        // one does.
        driver.advance(0.45f);
        EXPECT_TRUE(showsStage(c.halfDone)) << "until it is edge-on";
        driver.advance(0.1f);
        EXPECT_TRUE(showsStage(c.done));
        ASSERT_TRUE(waitUntilTappable());
        EXPECT_TRUE(showsStage(c.done)) << "the second side's mark keeps the done side";

        // Nobody taps the second side, so it passes from done to burnt.
        ASSERT_TRUE(waitForBurn());
        EXPECT_TRUE(showsStage(c.burnt));
        driver.advance(1.05f);
        EXPECT_TRUE(showsStage(c.raw));
        EXPECT_TRUE(shows(food()->getDisabledPicture(), c.raw));
        EXPECT_TRUE(missingAssetLines().empty());
        // Ends this play so that the next kind and item start from a fresh scene.
        resetPlay();
    }
}

TEST_F(RoastMeatSceneTest, TheMeatDropsOntoTheGrillAndAfterABurnOnItsSecondSideComesBackTurnedOver)
{
    startWith(BBQ_SAUSAGE, 4);
    EXPECT_EQ(food()->getPosition(), Vec2(480, visibleSize.height + 300));
    EXPECT_FALSE(food()->isTouchEnabled());
    driver.advance(1.2f);
    // Still above its place at 1.2 s and landed by 1.55 s, which brackets the length of the drop.
    EXPECT_GT(food()->getPosition().y, 300.0f);
    driver.advance(0.35f);
    EXPECT_NEAR(food()->getPosition().x, 480.0f, kJitterSlack);
    EXPECT_NEAR(food()->getPosition().y, 300.0f, kJitterSlack);

    grillOneSide();
    EXPECT_NEAR(food()->getRotation3D().y, 180.0f, 0.01f) << "turned about the vertical axis";
    EXPECT_EQ(food()->getRotation3D().x, 0.0f);
    // Burning on the second side is the case that matters: the meat returns raw, yet its half turn
    // of 180 degrees must survive the way out and back.
    ASSERT_TRUE(waitForBurn());
    driver.advance(1.6f);
    EXPECT_NEAR(food()->getPosition().x, 480.0f, kJitterSlack);
    EXPECT_NEAR(food()->getPosition().y, 300.0f, kJitterSlack);
    EXPECT_NEAR(food()->getRotation3D().y, 180.0f, 0.01f);
}

TEST_F(RoastMeatSceneTest, TheFinishedMeatKeepsItsDoneSideAboveTheDarkAndTheLight)
{
    startWith(BBQ_MARINADE, 2);
    grillOneSide();
    grillOneSide();
    driver.advance(5.0f);
    EXPECT_TRUE(showsStage("content/make/bbq/marinade/marinade2_4.png"));
    // Two turns of 180 degrees add up; the angle is not wrapped back to 0.
    EXPECT_NEAR(food()->getRotation3D().y, 360.0f, 0.01f);
    EXPECT_EQ(food()->getLocalZOrder(), 11);
    // The light is found by its picture, and the search may find none, so the pointer is asserted
    // before it is used.
    Sprite* light = findFirst<Sprite>(grill->getContentLayer(),
                                      [](Sprite* sprite) { return shows(sprite, "content/common/light.png"); });
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), 10);
    EXPECT_EQ(light->getPosition(), Vec2(visibleSize.width / 2, visibleSize.height / 2));
    EXPECT_NE(light->getRotation(), 0.0f) << "it turns";
}

TEST_F(RoastMeatSceneTest, AKindWithoutPicturesIsLoggedAndTheGrillRunsOnWithoutAMeat)
{
    startWith(7, 1);
    EXPECT_EQ(driver.log().count("grill: no meat picture for kind 7 item 1"), 1u);
    EXPECT_EQ(food()->getNormalPicture(), nullptr);
    // The burn has to come without any picture to change, and the bar coming back below the top of
    // the screen shows that the next round began.
    ASSERT_TRUE(waitForBurn());
    driver.advance(2.0f);
    EXPECT_LT(grill->getProgressBar()->getPositionY(), visibleSize.height) << "grilling again";
}

}  // namespace
