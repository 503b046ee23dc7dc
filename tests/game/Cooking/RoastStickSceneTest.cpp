// The skewer grill's own part: the pieces threaded on the stick and their picture at each stage,
// the tilted entrance and the same return after a burn, the upright finished skewer, a bare
// stick, and pieces whose code or tag names nothing skipped with a log line.
#include "RoastStickScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GrillTest.h"

using namespace engine;

namespace {

// Runs the skewer grill scene for a list of piece codes and checks the threaded pieces along with
// the stick itself. A code such as "0,3" is a category and an item, here meat/meat3, and the list
// is written to the shared game data before the scene is created. Each piece is a child sprite of
// the stick, tagged with its index in that list, and the tag leads back to the code when a new
// stage needs a new picture. Picture numbers 1 to 4 stand for raw, half done, done and burnt.
class RoastStickSceneTest : public GrillTest {
protected:
    RoastStickScene* startWith(const std::vector<std::string>& codes)
    {
        GrillFood<RoastStickScene>::record();
        GameDataManager::getInstance()->stickItems = codes;
        RoastStickScene* scene = runGameScene<RoastStickScene>();
        grill = scene;
        return scene;
    }
    // A child that is no Sprite stays in the result as a null pointer, so it still counts when the
    // number of pieces is checked.
    std::vector<Sprite*> pieces() const
    {
        std::vector<Sprite*> found;
        for (Node* child : food()->getChildren()) found.push_back(dynamic_cast<Sprite*>(child));
        return found;
    }
    // Every piece shows its picture with this number.
    ::testing::AssertionResult piecesShow(const std::vector<std::string>& names, int number) const
    {
        std::vector<Sprite*> shown = pieces();
        // The counts are compared first, which keeps the loop below from indexing past the pieces
        // found.
        if (shown.size() != names.size()) return ::testing::AssertionFailure() << shown.size() << " pieces";
        for (std::size_t k = 0; k < names.size(); ++k) {
            std::string file = "content/make/skewer/" + names[k] + "_" + std::to_string(number) + ".png";
            ::testing::AssertionResult one = shows(shown[k], file);
            if (!one) return one;
        }
        return ::testing::AssertionSuccess();
    }
    // Shared by the first entrance and the return after a burn, so both ways in must end in the
    // same place, size and tilt.
    void expectAtTheEntrancePlace() const
    {
        EXPECT_NEAR(food()->getPosition().x, 400.0f, kJitterSlack);
        EXPECT_NEAR(food()->getPosition().y, 330.0f, kJitterSlack);
        EXPECT_FLOAT_EQ(food()->getScale(), 0.65f);
        EXPECT_FLOAT_EQ(food()->getRotation(), -15.0f);
    }
};

TEST_F(RoastStickSceneTest, ThePiecesSitSideBySideAndShowEachStage)
{
    const std::vector<std::string> names = {"meat/meat3", "seafood/seafood7"};
    startWith({"0,3", "2,7"});
    EXPECT_TRUE(shows(food()->getNormalPicture(), "content/make/skewer/stick.png"));
    std::vector<Sprite*> shown = pieces();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->getTag(), 0);
    EXPECT_EQ(shown[1]->getTag(), 1);
    EXPECT_FLOAT_EQ(shown[0]->getBoundingBox().getMinX(), 150.0f);
    // Pieces are laid edge to edge with a gap of 8, each starting from the right edge of the one
    // before, so differing picture widths do not overlap.
    EXPECT_FLOAT_EQ(shown[1]->getBoundingBox().getMinX(), shown[0]->getBoundingBox().getMaxX() + 8.0f);
    EXPECT_FLOAT_EQ(shown[1]->getPosition().y, food()->getContentSize().height / 2);
    EXPECT_TRUE(piecesShow(names, 1));

    ASSERT_TRUE(waitUntilTappable());
    EXPECT_TRUE(piecesShow(names, 2));
    grillOneSide();
    EXPECT_TRUE(piecesShow(names, 3));
    // The skewer turns about the x axis, where the single piece of meat turns about y.
    EXPECT_NEAR(food()->getRotation3D().x, 180.0f, 0.01f) << "turned about its length";
    ASSERT_TRUE(waitUntilTappable());
    EXPECT_TRUE(piecesShow(names, 3));
    ASSERT_TRUE(waitForBurn());
    EXPECT_TRUE(piecesShow(names, 4));
    driver.advance(1.05f);
    EXPECT_TRUE(piecesShow(names, 1));
    EXPECT_TRUE(missingAssetLines().empty());
}

TEST_F(RoastStickSceneTest, TheStickDropsInTiltedAndComesBackTheSameWayAfterABurn)
{
    startWith({"0,3", "1,0", "3,9"});
    EXPECT_EQ(food()->getPosition(), Vec2(400, visibleSize.height + 330));
    EXPECT_EQ(food()->getLocalZOrder(), 10);
    EXPECT_FALSE(food()->isTouchEnabled());
    driver.advance(1.55f);
    expectAtTheEntrancePlace();

    grillOneSide();
    ASSERT_TRUE(waitForBurn());
    // One second after the burn the stick is already scaled and placed for a new drop; 0.6 s later
    // it has landed again.
    driver.advance(1.0f);
    EXPECT_GT(food()->getPosition().y, visibleSize.height) << "back above the screen";
    EXPECT_NEAR(food()->getPosition().x, 400.0f, kJitterSlack);
    EXPECT_FLOAT_EQ(food()->getScale(), 0.65f);
    driver.advance(0.6f);
    expectAtTheEntrancePlace();
    EXPECT_NEAR(food()->getRotation3D().x, 180.0f, 0.01f) << "still turned over";
}

TEST_F(RoastStickSceneTest, TheFinishedSkewerStandsUprightInTheMiddleAboveTheDark)
{
    startWith({"0,3", "2,7"});
    grillOneSide();
    grillOneSide();
    driver.advance(1.0f);
    EXPECT_EQ(food()->getPosition(), Vec2(visibleSize.width / 2, visibleSize.height / 2));
    EXPECT_FLOAT_EQ(food()->getScale(), 0.6f);
    // The tilt of -15 on the grill becomes -90, which stands the stick on end.
    EXPECT_FLOAT_EQ(food()->getRotation(), -90.0f);
    EXPECT_EQ(food()->getLocalZOrder(), 11);
    EXPECT_TRUE(piecesShow({"meat/meat3", "seafood/seafood7"}, 3));
}

TEST_F(RoastStickSceneTest, ABareStickGrillsBurnsAndFinishes)
{
    startWith({});
    EXPECT_TRUE(pieces().empty());
    // The burn comes first, so the way back is also run with no pieces before the two good sides.
    ASSERT_TRUE(waitForBurn());
    driver.advance(1.6f);
    grillOneSide();
    grillOneSide();
    EXPECT_TRUE(nextShown());
}

TEST_F(RoastStickSceneTest, APieceWithoutACodeIsSkippedWithOneLogLine)
{
    // A category outside the names: no piece, and the next keeps its own index as its tag.
    startWith({"0,3", "9,1", "2,7"});
    EXPECT_EQ(driver.log().count("grill: skipping skewer piece of bad code '9,1'"), 1u);
    std::vector<Sprite*> shown = pieces();
    ASSERT_EQ(shown.size(), 2u);
    // Tags are list indices, not positions on the stick: with index 1 skipped the tags are 0 and
    // 2, while the layout closes the gap.
    EXPECT_EQ(shown[1]->getTag(), 2);
    EXPECT_FLOAT_EQ(shown[1]->getBoundingBox().getMinX(), shown[0]->getBoundingBox().getMaxX() + 8.0f);
    EXPECT_TRUE(shows(shown[1], "content/make/skewer/seafood/seafood7_1.png"));

    // The list changed under the scene: one code names nothing, one tag is past its end.
    GameDataManager::getInstance()->stickItems = {"7,3", "1,1"};
    // The change to half done reads the list again. Tag 0 now finds the bad code "7,3", and tag 2
    // lies past a list of 2 entries; "1,1" is not used, as no piece carries tag 1.
    ASSERT_TRUE(waitUntilTappable());
    EXPECT_EQ(driver.log().count("grill: skipping skewer piece of bad code '7,3'"), 1u);
    EXPECT_EQ(driver.log().count("grill: skewer piece tagged 2 has no code among 2"), 1u);
    // A piece that cannot be looked up keeps the picture it had, here still the raw one.
    EXPECT_TRUE(shows(shown[0], "content/make/skewer/meat/meat3_1.png"));
    EXPECT_TRUE(shows(shown[1], "content/make/skewer/seafood/seafood7_1.png"));
    // The bad codes must cost no more than pictures: the grilling still runs through to Next.
    grillOneSide();
    grillOneSide();
    EXPECT_TRUE(nextShown());
}

}  // namespace
