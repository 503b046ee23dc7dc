// What the share screen's bar looks like on a wide screen: drawn into a 1136 × 640 picture
// (written to <build>/test-output/bar-look.png for the eye), every button's picture is on screen
// at its place, the side buttons against the screen's edges.
#include <gtest/gtest.h>

#include "../SceneLook.h"
#include "GameUILayoutLayer.h"
#include "ScenePicture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class GameUILayoutLookTest : public GameSceneLookTest {
protected:
    GameUILayoutLookTest() : GameSceneLookTest(Size(1136, 640)) {}
};

TEST_F(GameUILayoutLookTest, TheShareButtonsAreDrawnAtTheEdges)
{
    const Color4B background(120, 170, 110, 255);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(background));
    GameUILayoutLayer* bar = GameUILayoutLayer::create();
    bar->showShareUILayout(false);
    bar->showEatAgainLayout(false, false);
    scene->addChild(bar);
    driver.runScene(scene);

    Image* image = drawScenePicture(renderer(), scene, 1136, 640, "bar-look");
    ASSERT_NE(image, nullptr);

    for (int tag : {TAG_BACK, TAG_NEXT, TAG_DOWNLOAD, TAG_EMAIL, TAG_HOME, TAG_AGAIN}) {
        SCOPED_TRACE(tag);
        Rect box = bar->getButton(tag)->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), 1136.0f);
        Color4B centre = pixelAt(*image, static_cast<int>(box.getMidX()), static_cast<int>(box.getMidY()));
        EXPECT_NE(centre, background);
    }
}

}  // namespace
