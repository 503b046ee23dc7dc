// Clipping nodes through the scene graph: a sprite's opaque part as the stencil, inverted clips,
// nested clips, and clips inside render textures with and without a stencil buffer.
#include <gtest/gtest.h>

#include "PixelMap.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

using test::drawNode;
using test::textureFromRows;
using Rows = std::vector<std::string>;

class ClippingNodeTest : public GLTest {
protected:
    // A clipping node at the origin whose stencil is the picture of `mask` (anchored at the
    // corner) and whose content is a red layer over all of it.
    ClippingNode* clipOf(const std::vector<std::string>& mask, float threshold, bool inverted)
    {
        Sprite* stencil = Sprite::createWithTexture(textureFromRows(mask).get());
        stencil->setAnchorPoint(Vec2::ZERO);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 4, 2));
        return clip;
    }
};

TEST_F(ClippingNodeTest, KeepsExactlyTheStencilsOpaquePart)
{
    const Rows mask = {"WW..", ".W.."};
    struct Case {
        float threshold;
        bool inverted;
        Rows expected;
    };
    const Case cases[] = {
        {0.5f, false, {"RR..", ".R.."}},
        {0.5f, true, {"..RR", "R.RR"}},
        {1.0f, false, {"RRRR", "RRRR"}} /* the whole quad counts */,
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + (c.inverted ? " inverted" : ""));
        EXPECT_EQ(drawNode(renderer_, clipOf(mask, c.threshold, c.inverted), 4, 2).rows(), c.expected);
    }
}

// A clear layer draws nothing on screen (its quad would change no pixel), but as a stencil that
// counts everything it covers it still marks its rectangle.
TEST_F(ClippingNodeTest, AClearLayerAsTheStencilStillMarksItsArea)
{
    ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B(0, 0, 0, 0), 2, 2));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 4, 2));
    EXPECT_EQ(drawNode(renderer_, clip, 4, 2).rows(), (Rows{"RR..", "RR.."}));
}

TEST_F(ClippingNodeTest, ClipsNestAndTheStencilFollowsTheNode)
{
    ClippingNode* outer = clipOf({"WWW.", "WWW."}, 0.5f, false);
    outer->removeAllChildren();
    ClippingNode* inner = clipOf({".WWW", ".WWW"}, 0.5f, false);
    outer->addChild(inner);
    EXPECT_EQ(drawNode(renderer_, outer, 4, 2).rows(), (Rows{".RR.", ".RR."}));

    ClippingNode* moved = clipOf({"W...", "W..."}, 0.5f, false);
    moved->setPosition(2, 0);
    EXPECT_EQ(drawNode(renderer_, moved, 6, 2).rows(), (Rows{"..R...", "..R..."}));
}

TEST_F(ClippingNodeTest, ClipsInsideRenderTexturesNeedTheirStencilBuffer)
{
    struct Case {
        DepthStencilFormat depthStencil;
        Rows expected;
    };
    for (const Case& c : {Case{DepthStencilFormat::DEPTH24_STENCIL8, {"RR..", ".R.."}},
                          Case{DepthStencilFormat::NONE, {"RRRR", "RRRR"}}}) {
        SCOPED_TRACE(static_cast<int>(c.depthStencil));
        RenderTexture* texture = RenderTexture::create(4, 2, Texture2D::PixelFormat::RGBA8888, c.depthStencil);
        texture->beginWithClear(0, 0, 0, 0);
        clipOf({"WW..", ".W.."}, 0.5f, false)->visit(renderer_, Mat4::IDENTITY, true);
        texture->end();
        Image* image = texture->newImage();
        std::vector<std::string> rows;
        for (int y = 0; y < 2; ++y) {
            std::string row;
            for (int x = 0; x < 4; ++x) row += image->getData()[(y * 4 + x) * 4 + 3] ? 'R' : '.';
            rows.push_back(row);
        }
        EXPECT_EQ(rows, c.expected);
    }
}

}  // namespace
}  // namespace engine
