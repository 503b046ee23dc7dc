// Food sprites from food item codes: the skewer's pieces side by side along the stick with their
// tags and raw or done pictures, the barbecue meat's done and raw pictures, and codes that name no
// piece skipped with a log line.
#include "StickFoodHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/GLTest.h"

using namespace engine;

namespace {

class StickFoodHelpTest : public GLTest {};

// The sprite shows the file's own picture, not the placeholder of a missing one.
::testing::AssertionResult shows(const Sprite* sprite, const std::string& file)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->getTextureForKey(file);
    // Without the placeholder test a missing file could pass, with the sprite and the lookup both
    // holding the same placeholder texture.
    if (!texture || cache->isPlaceholder(texture)) return ::testing::AssertionFailure() << file << " did not load";
    if (sprite->getTexture() != texture) return ::testing::AssertionFailure() << "not showing " << file;
    return ::testing::AssertionSuccess();
}

// Pieces are threaded left to right: tags in order, 150 points in, 8 points apart, one common y.
void expectThreaded(const Sprite* stick, const std::vector<std::string>& pictures)
{
    // ASSERT leaves only this helper, before the loop indexes a child that is not there; the
    // calling test then goes on with its next expectation.
    ASSERT_EQ(stick->getChildrenCount(), pictures.size());
    EXPECT_TRUE(shows(stick, "content/make/skewer/stick.png"));
    float previousRight = 0.0f;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        SCOPED_TRACE(pictures[k]);
        const auto* piece = dynamic_cast<const Sprite*>(stick->getChildren()[k]);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getTag(), static_cast<int>(k));
        EXPECT_EQ(piece->getLocalZOrder(), 0);
        EXPECT_TRUE(shows(piece, pictures[k]));
        // With the anchor at the middle of the left edge, half the stick's height as y centres a
        // piece on the stick whatever its own height.
        EXPECT_EQ(piece->getAnchorPoint(), Vec2(0.0f, 0.5f));
        EXPECT_FLOAT_EQ(piece->getBoundingBox().getMinX(), k == 0 ? 150.0f : previousRight + 8.0f);
        EXPECT_FLOAT_EQ(piece->getPosition().y, stick->getContentSize().height * 0.5f);
        previousRight = piece->getBoundingBox().getMaxX();
    }
}

TEST_F(StickFoodHelpTest, SkewerPiecesSitSideBySideAlongTheStick)
{
    // The first number of a code picks the group (0 meat, 1 vegetable, 3 other), the second the
    // picture. The state adds the last digit, so "0,3" becomes meat3_3 when done and meat3_1 when
    // raw.
    const std::vector<std::string> codes = {"0,3", "1,0", "3,9"};
    expectThreaded(StickFoodHelp::createStick(codes, true),
                   {"content/make/skewer/meat/meat3_3.png", "content/make/skewer/vegetable/vegetable0_3.png",
                    "content/make/skewer/other/other9_3.png"});
    expectThreaded(StickFoodHelp::createStick(codes, false),
                   {"content/make/skewer/meat/meat3_1.png", "content/make/skewer/vegetable/vegetable0_1.png",
                    "content/make/skewer/other/other9_1.png"});
    expectThreaded(StickFoodHelp::createStick({}, true), {});
}

TEST_F(StickFoodHelpTest, BarbecueMeatShowsItsDoneOrRawGrillPicture)
{
    struct Case {
        const char* code;
        bool roasted;
        const char* picture;
    };
    // The ending depends on the kind as well as the state: marinade goes from 2 raw to 4 done,
    // sausage from 1 to 3.
    const Case table[] = {
        {"0,5", true, "content/make/bbq/marinade/marinade5_4.png"},
        {"1,5", true, "content/make/bbq/sausage/sausage5_3.png"},
        {"0,2", false, "content/make/bbq/marinade/marinade2_2.png"},
        {"1,2", false, "content/make/bbq/sausage/sausage2_1.png"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.code);
        std::vector<Sprite*> meats = StickFoodHelp::createBBQMeat({c.code}, c.roasted);
        ASSERT_EQ(meats.size(), 1u);
        EXPECT_TRUE(shows(meats[0], c.picture));
        EXPECT_EQ(meats[0]->getParent(), nullptr);
    }
    EXPECT_TRUE(StickFoodHelp::createBBQMeat({}, true).empty());
}

TEST_F(StickFoodHelpTest, CodesThatNameNoPieceAreSkippedWithALogLine)
{
    ScopedLogCapture log;
    // "4,1" names no group, "7" lacks a second number and "-1,0" is negative, which makes the
    // three log lines. "2,7,1" is kept as seafood 7, its third number without effect. The kept
    // pieces still get tags 0 and 1 and stand 8 points apart, so a skipped code leaves no gap.
    expectThreaded(StickFoodHelp::createStick({"4,1", "0,3", "7", "2,7,1", "-1,0"}, true),
                   {"content/make/skewer/meat/meat3_3.png", "content/make/skewer/seafood/seafood7_3.png"});
    EXPECT_EQ(log.count("food: skipping bad skewer piece code"), 3u);
    EXPECT_TRUE(log.contains("'4,1'"));

    log.clear();
    // Group 2 exists on the skewer but not here, and an empty code is bad too. Only "1,4" gives a
    // sprite, so the result can be shorter than the list of codes.
    std::vector<Sprite*> meats = StickFoodHelp::createBBQMeat({"2,1", "1,4", ""}, true);
    ASSERT_EQ(meats.size(), 1u);
    EXPECT_TRUE(shows(meats[0], "content/make/bbq/sausage/sausage4_3.png"));
    EXPECT_EQ(log.count("food: skipping bad barbecue meat code"), 2u);
}

}  // namespace
