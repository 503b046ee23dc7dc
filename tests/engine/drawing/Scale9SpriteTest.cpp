// Nine-slice sprites: corners keep their pixels, edges and centre stretch, and insets shrink in
// proportion when the size is smaller than they are.
#include <gtest/gtest.h>

#include "PixelMap.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

using test::drawNode;
using Rows = std::vector<std::string>;

using Scale9SpriteTest = GLTest;

// A 4 × 4 frame: blue corners, green edges, a white centre (each a pixel thick or wide), so the
// insets are one pixel on each side.
const Rows kFrame = {"BGGB", "GWWG", "GWWG", "BGGB"};

Scale9Sprite* frameOfSize(float width, float height)
{
    auto texture = test::textureFromRows(kFrame);
    Scale9Sprite* sprite =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture.get(), Rect(0, 0, 4, 4)));
    sprite->setInsetLeft(1);
    sprite->setInsetTop(1);
    sprite->setInsetRight(1);
    sprite->setInsetBottom(1);
    sprite->setPreferredSize(Size(width, height));
    sprite->setAnchorPoint(Vec2::ZERO);
    return sprite;
}

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileTheRestStretches)
{
    Scale9Sprite* sprite = frameOfSize(8, 5);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 5));
    EXPECT_EQ(sprite->getOriginalSize(), Size(4, 4));
    EXPECT_EQ(drawNode(renderer_, sprite, 8, 5).rows(),
              (Rows{"BGGGGGGB", "GWWWWWWG", "GWWWWWWG", "GWWWWWWG", "BGGGGGGB"}));
}

TEST_F(Scale9SpriteTest, InsetsShrinkWhenTheSizeIsSmallerThanTheyAre)
{
    Scale9Sprite* sprite = frameOfSize(2, 2);
    EXPECT_EQ(drawNode(renderer_, sprite, 2, 2).rows(), (Rows{"BB", "BB"}));
}

TEST_F(Scale9SpriteTest, CapInsetsAreTheCentreRectangle)
{
    Scale9Sprite* sprite = frameOfSize(4, 4);
    sprite->setCapInsets(Rect(1, 1, 2, 2));
    EXPECT_EQ(sprite->getCapInsets(), Rect(1, 1, 2, 2));
    EXPECT_EQ(sprite->getInsetRight(), 1);
    sprite->setCapInsets(Rect(2, 1, 1, 1));
    EXPECT_EQ(sprite->getInsetLeft(), 2);
    EXPECT_EQ(sprite->getInsetBottom(), 2);
}

}  // namespace
}  // namespace engine
