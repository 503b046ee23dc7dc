// Labels with the game's font: their size, wrapping and alignment inside dimensions, colour, a
// missing font, and how a short text looks against its reference picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "PixelMap.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

// Labels are created with text, font and size, drawn into small render targets, and judged by
// their measured size, log lines and pixels. Most drawing tests go through test::drawNode, and
// inkBounds then reduces the read-back picture to the rectangle that holds any ink. That rectangle
// counts rows from the bottom, so a larger y is higher up. These tests set the anchor to zero
// first, which makes target coordinates and label coordinates the same. The reference picture test
// draws through a RenderTexture instead.
const char* const FONT = "fonts/SWZ721KR.TTF";

using LabelTest = GLTest;

// The columns and rows that received any ink.
Rect inkBounds(const test::Drawn& drawn)
{
    // The minimums start past the far edge and the maximums at -1, so the first inked pixel
    // replaces all four. A maxX still at -1 after the loops means that nothing was drawn.
    int minX = drawn.width, minY = drawn.height, maxX = -1, maxY = -1;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            // Any alpha above zero counts, so the faint edge pixels of a glyph widen the bounds
            // too.
            if (drawn.at(x, y).a == 0) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return Rect::ZERO;
    // The maximums are inclusive, hence the + 1: ink in columns 3 to 7 gives x 3 and width 5.
    return Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

TEST_F(LabelTest, SizeFollowsTheTextOrTheDimensions)
{
    Label* free = Label::createWithTTF("Are you sure?", FONT, 40);
    // The game's font at 40 points: 47 points between baselines.
    EXPECT_EQ(free->getContentSize().height, 47);
    // The width depends on the glyphs, so it is only held to a plausible range, while the line
    // height is exact.
    EXPECT_GT(free->getContentSize().width, 200);
    EXPECT_LT(free->getContentSize().width, 320);
    EXPECT_EQ(free->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Label* boxed = Label::createWithTTF("Do you want to cook another food? Or go to Decoration?", FONT, 40,
                                        Size(455, 228), TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(455, 228));
    EXPECT_GT(boxed->getLineCount(), 1);
    // Four lines take 188 points and fit in 228; a fifth would make 235 and fail.
    EXPECT_LE(boxed->getLineCount() * 47, 228) << "the wrapped question fits the dialog's box";

    // The same label is reused: a shorter text changes the line count but not the fixed box.
    boxed->setString("OK");
    EXPECT_EQ(boxed->getLineCount(), 1);
    EXPECT_EQ(boxed->getContentSize(), Size(455, 228));
    // Zero dimensions release the box, and the height falls back to that of the single line.
    boxed->setDimensions(0, 0);
    EXPECT_EQ(boxed->getContentSize().height, 47);
}

TEST_F(LabelTest, InkStaysInsideTheBoxWhereTheAlignmentPutsIt)
{
    struct Case {
        TextHAlignment horizontal;
        TextVAlignment vertical;
        // False is checked as strictly as true, so the centred case must stay clear of all four
        // edge zones.
        bool left, right, top, bottom;  // which quarter the ink reaches
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, true, false, true, false},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, false, true, false, true},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.horizontal));
        Label* label = Label::createWithTTF("Hi", FONT, 20, Size(120, 90), c.horizontal, c.vertical);
        label->setAnchorPoint(Vec2::ZERO);
        Rect ink = inkBounds(test::drawNode(renderer_, label, 120, 90));
        // An empty picture gives a zero rectangle, which would pass as ink at the left and bottom,
        // so the test stops here first.
        ASSERT_GT(ink.size.width, 10);
        // The limits are the outer quarters of the 120 by 90 box: 30 and 90 across, about 22 and
        // 67 up.
        EXPECT_EQ(ink.getMinX() < 30, c.left);
        EXPECT_EQ(ink.getMaxX() > 90, c.right);
        EXPECT_EQ(ink.getMaxY() > 67, c.top);
        EXPECT_EQ(ink.getMinY() < 22, c.bottom);
    }
}

TEST_F(LabelTest, ColourAndOpacityTintTheText)
{
    Label* label = Label::createWithTTF("I", FONT, 40);
    label->setAnchorPoint(Vec2::ZERO);
    label->setColor(Color3B(250, 110, 2));
    test::Drawn drawn = test::drawNode(renderer_, label, 40, 50);
    Rect ink = inkBounds(drawn);
    Color4B middle = drawn.at(static_cast<int>(ink.getMidX()), static_cast<int>(ink.getMidY()));
    EXPECT_EQ(middle, Color4B(250, 110, 2, 255)) << "the stem of the I is solid";

    label->setOpacity(128);
    // White text colour leaves the node's own tint in charge, and the opacity of 128 set just
    // before still holds.
    label->setTextColor(Color4B(255, 255, 255, 255));
    drawn = test::drawNode(renderer_, label, 40, 50);
    // The pixels are premultiplied: 250 * 128 / 255 gives 125, 110 gives 55 and 2 gives 1. The ink
    // bounds of the first drawing still apply because only the colour changed.
    EXPECT_EQ(drawn.at(static_cast<int>(ink.getMidX()), static_cast<int>(ink.getMidY())), Color4B(125, 55, 1, 128));
}

TEST_F(LabelTest, AMissingFontKeepsTheBoxAndDrawsNothing)
{
    // The capture has to exist before the label does, since the failed load is logged during
    // creation.
    ScopedLogCapture log;
    Label* label = Label::createWithTTF("text", "fonts/none.ttf", 30, Size(100, 40));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(100, 40));
    EXPECT_TRUE(log.contains("font: cannot load fonts/none.ttf"));
    label->setAnchorPoint(Vec2::ZERO);
    EXPECT_EQ(inkBounds(test::drawNode(renderer_, label, 100, 40)), Rect::ZERO);
}

TEST_F(LabelTest, GlyphsLargerThanTheAtlasKeepTheirPlaceAndAreLoggedOnce)
{
    ScopedLogCapture log;
    Label* huge = Label::createWithTTF("WM", FONT, 700);
    ASSERT_NE(huge, nullptr);
    EXPECT_GT(huge->getContentSize().width, 700);
    // Two glyphs are too large, yet the message is expected once for the font and size, not once
    // per glyph.
    EXPECT_EQ(log.count("font: glyphs of fonts/SWZ721KR.TTF at 700 px are larger than an atlas page"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LabelTest, LooksLikeItsReferencePicture)
{
    Label* label = Label::createWithTTF("BBQ!", FONT, 24, Size(72, 32), TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setAnchorPoint(Vec2::ZERO);
    label->setColor(Color3B(250, 110, 2));
    RenderTexture* texture = RenderTexture::create(72, 32);
    // The opaque background gives the soft glyph edges a fixed colour to blend with.
    texture->beginWithClear(0.2f, 0.3f, 0.4f, 1);
    label->visit(renderer_, Mat4::IDENTITY, true);
    texture->end();
    EXPECT_TRUE(matchesReference(*texture->newImage(), "label-bbq", 8));
}

}  // namespace
}  // namespace engine
