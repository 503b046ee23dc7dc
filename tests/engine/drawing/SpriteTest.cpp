// Sprites drawn for real: placement by anchor, texture rectangles, flips, 2D and 3D turns,
// sheet frames (rotated, trimmed), colour, opacity and blending, the placeholder, and batching.
#include <gtest/gtest.h>

#include <functional>

#include "PixelMap.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

using test::drawNode;
using test::textureFromRows;
using Rows = std::vector<std::string>;

using SpriteTest = GLTest;

TEST_F(SpriteTest, PictureTransformsFlipsAndRectangles)
{
    // Four different colours give every flip and turn a picture that can be told from the
    // original.
    auto picture = textureFromRows({"RG", "BW"});
    struct Case {
        const char* name;
        std::function<void(Sprite*)> setUp;
        Rows expected;
    };
    const Case cases[] = {
        {"centred on its position", [](Sprite*) {}, {"......", "..RG..", "..BW..", "......"}},
        {"anchored at its corner",
         [](Sprite* s) { s->setAnchorPoint(Vec2::ZERO); },
         {"...RG.", "...BW.", "......", "......"}},
        {"flipped x", [](Sprite* s) { s->setFlippedX(true); }, {"......", "..GR..", "..WB..", "......"}},
        {"flipped y", [](Sprite* s) { s->setFlippedY(true); }, {"......", "..BW..", "..RG..", "......"}},
        {"turned clockwise", [](Sprite* s) { s->setRotation(90); }, {"......", "..BR..", "..WG..", "......"}},
        {"scaled by minus one", [](Sprite* s) { s->setScale(-1, 1); }, {"......", "..GR..", "..WB..", "......"}},
        {"half turned about y is mirrored",
         [](Sprite* s) { s->setRotation3D(Vec3(0, 180, 0)); },
         {"......", "..GR..", "..WB..", "......"}},
        {"half turned about x is upside down",
         [](Sprite* s) { s->setRotation3D(Vec3(180, 0, 0)); },
         {"......", "..BW..", "..RG..", "......"}},
        {"quarter turned about y is edge-on",
         [](Sprite* s) { s->setRotation3D(Vec3(0, 90, 0)); },
         {"......", "......", "......", "......"}},
        {"quarter turned about x is edge-on",
         [](Sprite* s) { s->setRotation3D(Vec3(-90, 0, 0)); },
         {"......", "......", "......", "......"}},
        {"right column only",
         [](Sprite* s) {
             // The rectangle is one pixel wide and two high, which also narrows the sprite to a
             // single column.
             s->setTextureRect(Rect(1, 0, 1, 2));
             // Centred on x 3, a one-pixel sprite would straddle two columns, from 2.5 to 3.5. At
             // 3.5 it covers column 3 exactly.
             s->setPositionX(3.5f);
         },
         {"......", "...G..", "...W..", "......"}},
        {"invisible", [](Sprite* s) { s->setVisible(false); }, {"......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(picture.get());
        // On the 6 by 4 target the 2 by 2 picture centred here covers columns 2 and 3 and the two
        // middle rows. Anchored at its corner it moves to columns 3 and 4 and the top two rows.
        sprite->setPosition(3, 2);
        // The case runs after the common position is set, so it can override it, as the
        // single-column case does.
        c.setUp(sprite);
        EXPECT_EQ(drawNode(renderer_, sprite, 6, 4).rows(), c.expected);
    }
}

TEST_F(SpriteTest, SheetFramesShowUprightAtTheirOriginalSize)
{
    // The picture RG/BW stored turned a quarter clockwise at (1, 1) of the sheet.
    auto sheet = textureFromRows({"....", ".BR.", ".WG.", "...."});
    // The arguments after the rectangle are the rotated flag, the offset of the trimmed part and
    // the original size. Here nothing was trimmed, so the offset is zero and the original size
    // equals the rectangle's.
    SpriteFrame* rotated = SpriteFrame::createWithTexture(sheet.get(), Rect(1, 1, 2, 2), true, Vec2::ZERO, Size(2, 2));
    Sprite* sprite = Sprite::createWithSpriteFrame(rotated);
    sprite->setPosition(2, 2);
    // Drawing has to undo the quarter turn: the sheet holds BR over WG, and the sprite shows RG
    // over BW.
    EXPECT_EQ(drawNode(renderer_, sprite, 4, 4).rows(), (Rows{"....", ".RG.", ".BW.", "...."}));

    // Trimmed from a 4 × 4 picture, its centre one pixel right of the original's.
    SpriteFrame* trimmed = SpriteFrame::createWithTexture(sheet.get(), Rect(1, 1, 2, 2), true, Vec2(1, 0), Size(4, 4));
    // The frame is replaced on a living sprite, which must take over the new size and offset as
    // well as the picture.
    sprite->setSpriteFrame(trimmed);
    // The size is that of the untrimmed picture, not of the 2 by 2 part stored in the sheet, so
    // anchoring works as if nothing had been cut away.
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    // The untrimmed picture fills the target. Its visible part would be centred in columns 1 and
    // 2, and the offset of one moves it to columns 2 and 3.
    EXPECT_EQ(drawNode(renderer_, sprite, 4, 4).rows(), (Rows{"....", "..RG", "..BW", "...."}));
    // A flip mirrors the whole original picture, transparent margin included. The visible part
    // therefore moves from columns 2 and 3 to columns 0 and 1 besides swapping its own columns.
    sprite->setFlippedX(true);
    EXPECT_EQ(drawNode(renderer_, sprite, 4, 4).rows(), (Rows{"....", "GR..", "WB..", "...."}));

    SpriteFrameCache::getInstance()->addSpriteFrame(trimmed, "trimmed.png");
    Sprite* named = Sprite::createWithSpriteFrameName("trimmed.png");
    EXPECT_TRUE(named->isFrameDisplayed(trimmed));
    // The frame cache is shared, so it is emptied to keep this name from being found by later
    // tests.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_F(SpriteTest, SetTextureSwitchesThePictureAndTakesItsSize)
{
    auto small = textureFromRows({"RG", "BW"});
    auto wide = textureFromRows({"GGGG"});
    Sprite* sprite = Sprite::createWithTexture(small.get());
    // A partial rectangle is set first to show that the new texture replaces it with its own full
    // area.
    sprite->setTextureRect(Rect(0, 0, 1, 1));
    sprite->setFlippedX(true);
    sprite->setTexture(wide.get());
    EXPECT_EQ(sprite->getTexture(), wide.get());
    EXPECT_EQ(sprite->getContentSize(), Size(4, 1));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 1));
    // The picture is four pixels wide and one high, so its centre must be at half a pixel in
    // height to fill the single row exactly.
    sprite->setPosition(2, 0.5f);
    EXPECT_EQ(drawNode(renderer_, sprite, 4, 1).rows(), (Rows{"GGGG"}));
}

TEST_F(SpriteTest, ColourOpacityAndBlendingAreExact)
{
    auto white = textureFromRows({"WW", "WW"});
    Node* parent = Node::create();
    // The parent's opacity reaches the sprite only through this cascade, and the sprite itself
    // stays at full opacity.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* sprite = Sprite::createWithTexture(white.get());
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setColor(Color3B(250, 110, 2));
    parent->addChild(sprite);
    // White times the tint gives (250, 110, 2), and premultiplying by 128 / 255 gives (125, 55,
    // 1). The target was empty, so nothing else is mixed in.
    EXPECT_EQ(drawNode(renderer_, parent, 2, 2).at(1, 1), Color4B(125, 55, 1, 128));

    // Erasing with an opaque brush leaves alpha 0 exactly.
    RefPtr<RenderTarget> target = RenderTarget::create(4, 2, false);
    Sprite* brush = Sprite::createWithTexture(white.get());
    brush->setAnchorPoint(Vec2::ZERO);
    brush->setBlendFunc(BlendFunc::ERASE);
    // The target is pushed by hand because it must hold opaque red before the brush is drawn,
    // while drawNode starts with a target of its own.
    renderer_->pushRenderTarget(target.get());
    renderer_->clear({1, 0, 0, 1});
    brush->visit(renderer_, Mat4::IDENTITY, true);
    renderer_->popRenderTarget();
    // The brush covers the left two of four columns. A dot needs alpha 0 exactly, since an alpha
    // of 1 would already read as a question mark.
    EXPECT_EQ(test::readBack(target.get()).rows(), (Rows{"..RR", "..RR"}));
}

TEST_F(SpriteTest, MissingPicturesShowThePlaceholder)
{
    ScopedLogCapture log;
    Sprite* missingFile = Sprite::create("content/never-drawn.png");
    ASSERT_NE(missingFile, nullptr);
    EXPECT_TRUE(TextureCache::getInstance()->isPlaceholder(missingFile->getTexture()));
    EXPECT_EQ(missingFile->getContentSize(), Size(32, 32));
    // The same missing path is asked for again with a rectangle, and the count below must still be
    // one.
    Sprite::create("content/never-drawn.png", Rect(0, 0, 4, 4));
    EXPECT_EQ(log.count("missing asset: content/never-drawn.png"), 1u);

    // A missing frame name takes another route than a missing file but ends at the same
    // placeholder.
    Sprite* missingFrame = Sprite::createWithSpriteFrameName("never.png");
    ASSERT_NE(missingFrame, nullptr);
    EXPECT_TRUE(TextureCache::getInstance()->isPlaceholder(missingFrame->getTexture()));
    EXPECT_TRUE(log.contains("sprite: missing frame never.png"));

    // With its corner at the origin the placeholder fills the 32 by 32 target, so target pixels
    // are picture pixels.
    missingFile->setAnchorPoint(Vec2::ZERO);
    test::Drawn drawn = drawNode(renderer_, missingFile, 32, 32);
    // Row 31 is the top row because the pixels run bottom-up. Columns 0 and 8 fall in neighbouring
    // squares of different colour.
    EXPECT_EQ(drawn.at(0, 31), Color4B(255, 0, 255, 255)) << "magenta squares";
    EXPECT_EQ(drawn.at(8, 31), Color4B(255, 255, 255, 255));
}

TEST_F(SpriteTest, SpritesBatchWhileTheyShareTextureAndBlend)
{
    auto red = textureFromRows({"R"});
    auto blue = textureFromRows({"B"});
    struct Case {
        const char* name;
        // The function gets the root and the child's index, so each case chooses the texture, the
        // kind of node and the z order for itself.
        std::function<void(Node*, int)> add;
        std::uint32_t drawCalls;
    };
    // Sprites can share a draw call only while neighbours in drawing order match. Alternating
    // textures break every run and cost 40 calls. Giving each texture its own z sorts the same 40
    // sprites into two runs, which cost two.
    const Case cases[] = {
        {"one texture", [&](Node* n, int) { n->addChild(Sprite::createWithTexture(red.get())); }, 1},
        {"two textures in turn",
         [&](Node* n, int i) { n->addChild(Sprite::createWithTexture(i % 2 ? red.get() : blue.get())); }, 40},
        {"two textures, each in its z",
         [&](Node* n, int i) { n->addChild(Sprite::createWithTexture(i % 2 ? red.get() : blue.get()), i % 2); }, 2},
        {"a colour layer between two runs",
         [&](Node* n, int i) {
             // The layer is child 20, so it splits the sprites into runs of 20 and 19: two calls
             // for them and one for the layer. The cast gives both branches of the conditional the
             // common type Node*.
             n->addChild(i == 20 ? static_cast<Node*>(LayerColor::create(Color4B::WHITE, 2, 2))
                                 : Sprite::createWithTexture(red.get()));
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (int i = 0; i < 40; ++i) c.add(root, i);
        RefPtr<RenderTarget> target = RenderTarget::create(4, 4, false);
        renderer_->pushRenderTarget(target.get());
        // The counter is reset after the target is pushed, so only the drawing of this tree is
        // counted.
        renderer_->resetStatistics();
        root->visit(renderer_, Mat4::IDENTITY, true);
        // The last batch may still be waiting when the visit ends, and it has to be drawn before
        // the calls are counted.
        renderer_->flush();
        EXPECT_EQ(renderer_->getDrawCalls(), c.drawCalls);
        renderer_->popRenderTarget();
    }
}

TEST_F(SpriteTest, LayerColorFillsItsSizeInItsDisplayedColour)
{
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 3, 2);
    layer->setPosition(1, 1);
    // The layer is placed by its bottom-left corner: from (1, 1) it covers columns 1 to 3 and rows
    // 1 and 2.
    EXPECT_EQ(drawNode(renderer_, layer, 5, 4).rows(), (Rows{".....", ".BBB.", ".BBB.", "....."}));
    layer->setOpacity(128);
    // Setting a three-part colour must leave the opacity alone. The expected red is 255 * 128 /
    // 255 = 128, premultiplied, with alpha 128.
    layer->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(drawNode(renderer_, layer, 5, 4).at(2, 2), Color4B(128, 0, 0, 128));
}

}  // namespace
}  // namespace engine
