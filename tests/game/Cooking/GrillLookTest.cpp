// The two grill scenes as drawn, on a 3:2 screen and a wide one, at each moment of a grilling: raw
// on the grill, half-done with the hand, turning, flipped, burnt, finished, and the question Next
// asks. Each frame is written to <build>/test-output/ for a look.
#include <gtest/gtest.h>

#include <string>

#include "../SceneLook.h"
#include "GrillTest.h"

using namespace engine;

namespace {

class GrillLookTest : public GrillTestOn<GameSceneLookTest> {
protected:
    explicit GrillLookTest(const Size& frame = Size(960, 640)) : GrillTestOn<GameSceneLookTest>(frame) {}

    // `docsPicture` also writes the half-done moment as that JPEG, the scene's picture for the README.
    void grillAndLook(const std::string& name, const std::string& docsPicture = "")
    {
        driver.advance(2.0f);
        saveFrame(name + "-raw");
        ASSERT_TRUE(waitUntilTappable());
        driver.advance(0.5f);
        Image* halfDone = saveFrame(name + "-half-done");
        if (!docsPicture.empty()) halfDone->saveToFile(std::string(BBQ_BINARY_DIR) + "/test-output/" + docsPicture);
        tapFood();
        driver.advance(0.25f);
        saveFrame(name + "-turning");
        driver.advance(1.5f);
        saveFrame(name + "-flipped");
        ASSERT_TRUE(waitForBurn());
        driver.step(3);
        saveFrame(name + "-burnt");
        driver.advance(1.6f);
        grillOneSide();
        ASSERT_TRUE(waitUntilTappable());
        tapFood();
        driver.advance(3.0f);
        saveFrame(name + "-finished");
        ui::Button* next = nextButton();
        driver.tap(
            next->convertToWorldSpace(Vec2(next->getContentSize().width / 2, next->getContentSize().height / 2)));
        driver.advance(0.5f);
        saveFrame(name + "-question");
        EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
    }
    void startMeat(int kind, int item)
    {
        GrillFood<RoastMeatScene>::record();
        GameDataManager::getInstance()->bbqType = kind;
        GameDataManager::getInstance()->bbqIndex = item;
        grill = runGameScene<RoastMeatScene>();
    }
    void startSkewer()
    {
        GrillFood<RoastStickScene>::record();
        GameDataManager::getInstance()->stickItems = {"0,3", "1,0", "2,7", "3,9", "1,5"};
        grill = runGameScene<RoastStickScene>();
    }
};

class WideGrillLookTest : public GrillLookTest {
protected:
    WideGrillLookTest() : GrillLookTest(Size(1136, 640)) {}
};

TEST_F(GrillLookTest, Sausage)
{
    startMeat(BBQ_SAUSAGE, 4);
    grillAndLook("grill-sausage");
}

TEST_F(GrillLookTest, MarinatedMeat)
{
    startMeat(BBQ_MARINADE, 3);
    grillAndLook("grill-marinade", "RoastMeatScene.jpg");
}

TEST_F(GrillLookTest, Skewer)
{
    startSkewer();
    grillAndLook("grill-skewer", "RoastStickScene.jpg");
}

TEST_F(WideGrillLookTest, MarinatedMeat)
{
    startMeat(BBQ_MARINADE, 3);
    grillAndLook("grill-marinade-wide");
}

TEST_F(WideGrillLookTest, Skewer)
{
    startSkewer();
    grillAndLook("grill-skewer-wide");
}

}  // namespace
