// Render textures: nesting, drawing any node as it stands, read-back orientation, upright images,
// saving, the sprite that shows them, and keeping pixels across a lost context.
#include <gtest/gtest.h>

#include "PixelMap.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/GLTest.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

using Rows = std::vector<std::string>;

using RenderTextureTest = GLTest;

// A layer of one palette colour covering the rectangle.
LayerColor* block(char colour, float x, float y, float width, float height)
{
    LayerColor* layer = LayerColor::create(test::paletteColour(colour), width, height);
    layer->setPosition(x, y);
    return layer;
}

// The pixels come bottom row first; Drawn turns them over, so expected pictures can be written as
// they look, top row first.
Rows rowsOf(RenderTexture* texture)
{
    return test::Drawn{texture->getPixelsWide(), texture->getPixelsHigh(), texture->readPixels()}.rows();
}

// Expects four bytes per pixel and a position inside the image. Row 0 is the first row in memory,
// which is the top of an upright image.
Color4B imagePixel(Image* image, int x, int y)
{
    const std::uint8_t* p = image->getData() + (static_cast<std::size_t>(y) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The identity matrix takes the place of the parent's transform, so the node's own position still
// counts. The drawing lands in whichever render texture was begun last and not yet ended.
void visitAsItStands(Renderer* renderer, Node* node)
{
    node->visit(renderer, Mat4::IDENTITY, true);
}

TEST_F(RenderTextureTest, ReadPixelsRunBottomUpAndNewImageIsUpright)
{
    RenderTexture* texture = RenderTexture::create(4, 3);
    texture->beginWithClear(0, 0, 0, 0);
    visitAsItStands(renderer_, block('R', 0, 0, 1, 1));  // bottom-left
    visitAsItStands(renderer_, block('B', 3, 2, 1, 1));  // top-right
    texture->end();
    EXPECT_EQ(rowsOf(texture), (Rows{"...B", "....", "R..."}));

    std::vector<std::uint8_t> pixels = texture->readPixels();
    EXPECT_EQ(Color4B(pixels[0], pixels[1], pixels[2], pixels[3]), Color4B(255, 0, 0, 255)) << "row 0 is the bottom";

    Image* upright = texture->newImage();
    ASSERT_NE(upright, nullptr);
    EXPECT_TRUE(upright->hasPremultipliedAlpha());
    EXPECT_EQ(imagePixel(upright, 0, 2), Color4B(255, 0, 0, 255)) << "bottom-left is in the last row";
    EXPECT_EQ(imagePixel(upright, 3, 0), Color4B(0, 0, 255, 255)) << "top-right is in the first row";
    // Without the flip the image keeps the read-back order, so the red bottom-left pixel sits in
    // row 0 instead of row 2.
    EXPECT_EQ(imagePixel(texture->newImage(false), 0, 0), Color4B(255, 0, 0, 255));
}

TEST_F(RenderTextureTest, BeginAndEndNestAndDrawingWaitsForNothing)
{
    RenderTexture* outer = RenderTexture::create(3, 1);
    RenderTexture* inner = RenderTexture::create(3, 1);
    outer->beginWithClear(0, 0, 0, 0);
    visitAsItStands(renderer_, block('R', 0, 0, 1, 1));
    // Begun while `outer` is still open: from here until its end(), drawing goes to `inner`, whose
    // green clear must not reach `outer`.
    inner->beginWithClear(0, 1, 0, 1);
    visitAsItStands(renderer_, block('B', 2, 0, 1, 1));
    inner->end();
    // Drawn after the inner end(), this has to land in `outer` again, beside the red pixel from
    // before the nesting.
    visitAsItStands(renderer_, block('W', 1, 0, 1, 1));
    outer->end();
    EXPECT_EQ(rowsOf(outer), (Rows{"RW."}));
    EXPECT_EQ(rowsOf(inner), (Rows{"GGB"}));

    ScopedLogCapture log;
    // One end() too many is logged and otherwise harmless to the caller.
    outer->end();
    EXPECT_TRUE(log.contains("end without begin"));
}

TEST_F(RenderTextureTest, ANodeDrawsAsItStandsWhateverItsParent)
{
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    // If the parent counted, the child's left edge would be at 100 + 3 * 1 = 103, far outside the
    // 4 pixel wide texture. Drawn as it stands, it fills columns 1 and 2.
    parent->setScale(3);
    LayerColor* child = block('G', 1, 0, 2, 1);
    parent->addChild(child);
    RenderTexture* texture = RenderTexture::create(4, 1);
    texture->beginWithClear(0, 0, 0, 0);
    visitAsItStands(renderer_, child);
    texture->end();
    EXPECT_EQ(rowsOf(texture), (Rows{".GG."}));
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightCentredOnTheNode)
{
    RenderTexture* texture = RenderTexture::create(2, 2);
    texture->beginWithClear(0, 0, 0, 0);
    visitAsItStands(renderer_, block('R', 0, 1, 2, 1));  // the top half
    texture->end();
    EXPECT_EQ(texture->getSprite()->getContentSize(), Size(2, 2));
    texture->setPosition(2, 2);
    // Centred on (2, 2), the 2 by 2 picture covers 1 to 3 both ways. Its red top half is therefore
    // the row from y = 2 to 3, the second from the top of four. A picture shown upside down would
    // put the red one row lower.
    EXPECT_EQ(test::drawNode(renderer_, texture, 4, 4).rows(), (Rows{"....", ".RR.", "....", "...."}));

    // The picture taken from it and shown by a new sprite stands the same way.
    Sprite* copy = Sprite::createWithTexture(Texture2D::createWithImage(texture->newImage()));
    // Goes through newImage() and a fresh texture, so a flip missing or doubled on that way would
    // move the red row too.
    copy->setPosition(2, 2);
    EXPECT_EQ(test::drawNode(renderer_, copy, 4, 4).rows(), (Rows{"....", ".RR.", "....", "...."}));
}

TEST_F(RenderTextureTest, SavesPngAndJpegIntoTheWritableFolder)
{
    TempFolder folder;
    // The FileUtils instance is shared beyond this test, so the path is changed again at the end,
    // when the temporary folder is about to go.
    FileUtils::getInstance()->setWritablePath(folder.path() + "/");
    RenderTexture* texture = RenderTexture::create(8, 8);
    texture->beginWithClear(0, 0, 0, 0);
    visitAsItStands(renderer_, block('B', 0, 0, 8, 4));
    LayerColor* half = block('W', 0, 4, 8, 4);
    // Over a clear background, half-opaque white is held premultiplied, as about (128, 128, 128,
    // 128). The PNG must give back (255, 255, 255, 128), so saving has to divide the colour by the
    // alpha.
    half->setOpacity(128);
    visitAsItStands(renderer_, half);
    texture->end();

    ASSERT_TRUE(texture->saveToFile("shot.png"));
    ASSERT_TRUE(texture->saveToFile("shot.jpg"));
    RefPtr<Image> png = Image::create();
    ASSERT_TRUE(png->initWithImageFile(folder.file("shot.png")));
    EXPECT_EQ(imagePixel(png.get(), 0, 7), Color4B(0, 0, 255, 255));
    EXPECT_EQ(imagePixel(png.get(), 0, 0), Color4B(255, 255, 255, 128)) << "straight alpha in the file";
    RefPtr<Image> jpeg = Image::create();
    ASSERT_TRUE(jpeg->initWithImageFile(folder.file("shot.jpg")));
    EXPECT_EQ(imagePixel(jpeg.get(), 0, 0).a, 255);
    // JPEG is lossy, hence the tolerance, and the sample is taken away from the edge between blue
    // and white. The format has no alpha, which is why the pixel above reads as opaque.
    EXPECT_NEAR(imagePixel(jpeg.get(), 4, 7).b, 255, 8);

    ScopedLogCapture log;
    // A folder that does not exist makes the save answer false with a single log line.
    EXPECT_FALSE(texture->saveToFile("missing-folder/shot.png"));
    EXPECT_EQ(log.lines().size(), 1u);
    FileUtils::getInstance()->setWritablePath("");
}

TEST_F(RenderTextureTest, ObservesBackgroundAndForegroundUntilTakenOff)
{
    RenderTexture* texture = RenderTexture::create(2, 1);
    auto* notifications = NotificationCenter::getInstance();
    EXPECT_TRUE(notifications->hasObserver(texture, EVENT_COME_TO_BACKGROUND));
    EXPECT_TRUE(notifications->hasObserver(texture, EVENT_COME_TO_FOREGROUND));

    // Its pixels survive a lost context while it listens.
    texture->beginWithClear(0, 0, 0, 0);
    visitAsItStands(renderer_, block('R', 0, 0, 1, 1));
    texture->end();
    RenderTexture* deaf = RenderTexture::create(2, 1);
    // Taken off both events, this texture serves as the comparison: it goes through the same loss
    // but hears neither notification.
    notifications->removeObserver(deaf, EVENT_COME_TO_BACKGROUND);
    notifications->removeObserver(deaf, EVENT_COME_TO_FOREGROUND);
    deaf->beginWithClear(0, 0, 1, 1);
    deaf->end();

    // The order matters: the background event comes while the pixels can still be read, the
    // foreground event once there is a new context to put them into.
    notifications->postNotification(EVENT_COME_TO_BACKGROUND);
    ASSERT_TRUE(gl_->loseContext());
    notifications->postNotification(EVENT_COME_TO_FOREGROUND);
    EXPECT_EQ(rowsOf(texture), (Rows{"R."}));
    EXPECT_EQ(rowsOf(deaf), (Rows{".."})) << "taken off, it comes back empty";
}

// A context can go in the middle of a play, with no notice to the game: what a texture held comes
// back with it, listening or not, shown yet or not (the drawing still queued included); a texture
// cleared after the loss shows the new drawing, one drawn on without a clear draws on what it held.
TEST_F(RenderTextureTest, WhatItHeldComesBackAfterALostContextWithoutNotice)
{
    auto* notifications = NotificationCenter::getInstance();
    // Makes a texture with its left pixel coloured and its right one clear. Both observers are
    // removed, so whatever comes back later cannot be owed to the notifications.
    auto makeDrawn = [&](char colour, bool shown) {
        RenderTexture* texture = RenderTexture::create(2, 1);
        notifications->removeObserver(texture, EVENT_COME_TO_BACKGROUND);
        notifications->removeObserver(texture, EVENT_COME_TO_FOREGROUND);
        texture->beginWithClear(0, 0, 0, 0);
        visitAsItStands(renderer_, block(colour, 0, 0, 1, 1));
        texture->end();
        // The texture is shown centred on its position, so the middle of the 2 by 1 target makes
        // it fill the target exactly.
        texture->setPosition(1, 0.5f);
        if (shown) {
            EXPECT_EQ(test::drawNode(renderer_, texture, 2, 1).rows(), (Rows{std::string(1, colour) + "."}));
        }
        return texture;
    };
    RenderTexture* kept = makeDrawn('R', true);
    RenderTexture* redrawn = makeDrawn('G', true);
    RenderTexture* drawnOn = makeDrawn('W', true);
    RenderTexture* neverShown = makeDrawn('B', false);

    ASSERT_TRUE(gl_->loseContext());
    // The clear gives up the old content, so the green pixel must not return beside the new blue
    // one.
    redrawn->beginWithClear(0, 0, 0, 0);
    visitAsItStands(renderer_, block('B', 1, 0, 1, 1));
    redrawn->end();
    // Begun without a clear, so the white pixel from before the loss has to be back under the new
    // drawing: "WG", not ".G".
    drawnOn->begin();
    visitAsItStands(renderer_, block('G', 1, 0, 1, 1));
    drawnOn->end();
    EXPECT_EQ(test::drawNode(renderer_, kept, 2, 1).rows(), (Rows{"R."}));
    EXPECT_EQ(test::drawNode(renderer_, redrawn, 2, 1).rows(), (Rows{".B"}));
    EXPECT_EQ(test::drawNode(renderer_, drawnOn, 2, 1).rows(), (Rows{"WG"}));
    EXPECT_EQ(test::drawNode(renderer_, neverShown, 2, 1).rows(), (Rows{"B."}));
}

TEST_F(RenderTextureTest, WithoutARendererNothingDrawsAndPixelsAreTransparent)
{
    // With no renderer, the calls to begin, draw and end must all be accepted and do nothing, the
    // red clear colour included.
    Director::getInstance()->setRenderer(nullptr);
    RenderTexture* texture = RenderTexture::create(3, 2);
    texture->beginWithClear(1, 0, 0, 1);
    visitAsItStands(nullptr, block('R', 0, 0, 3, 2));
    texture->end();
    EXPECT_EQ(rowsOf(texture), (Rows{"...", "..."}));
    // An image of the full size still comes back, so callers need not treat a run without a
    // renderer as a special case.
    Image* image = texture->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 3);
}

}  // namespace
}  // namespace engine
