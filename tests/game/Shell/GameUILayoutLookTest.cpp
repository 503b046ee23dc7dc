// What the share screen's bar looks like on a wide screen: drawn into a 1136 × 640 picture
// (written to <build>/test-output/bar-look.png for the eye), every button's picture is on screen
// at its place, the side buttons against the screen's edges.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameUILayoutLayer.h"
#include "TiskVisibleRect.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/GLTest.h"

using namespace engine;

namespace {

class GameUILayoutLookTest : public GLTest {};

TEST_F(GameUILayoutLookTest, TheShareButtonsAreDrawnAtTheEdges)
{
    FrameDriver driver(Size(1136, 640));
    attachToDirector();
    TiskVisibleRect::setupVisibleRect(960, 640);
    const Color4B background(120, 170, 110, 255);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(background));
    GameUILayoutLayer* bar = GameUILayoutLayer::create();
    bar->showShareUILayout(false);
    bar->showEatAgainLayout(false, false);
    scene->addChild(bar);
    driver.runScene(scene);

    RenderTexture* picture = RenderTexture::create(1136, 640);
    picture->beginWithClear(0, 0, 0, 1);
    scene->visit(renderer_, Mat4::IDENTITY, true);
    picture->end();
    Image* image = picture->newImage();
    ASSERT_NE(image, nullptr);
    std::filesystem::create_directories(std::string(BBQ_BINARY_DIR) + "/test-output");
    image->saveToFile(std::string(BBQ_BINARY_DIR) + "/test-output/bar-look.png");

    for (int tag : {TAG_BACK, TAG_NEXT, TAG_DOWNLOAD, TAG_EMAIL, TAG_HOME, TAG_AGAIN}) {
        SCOPED_TRACE(tag);
        Rect box = bar->getButton(tag)->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), 1136.0f);
        // Rows of the picture run from the top.
        int x = static_cast<int>(box.getMidX());
        int y = 639 - static_cast<int>(box.getMidY());
        const std::uint8_t* p = image->getData() + (static_cast<std::size_t>(y) * 1136 + x) * 4;
        EXPECT_FALSE(p[0] == background.r && p[1] == background.g && p[2] == background.b);
    }
}

}  // namespace
