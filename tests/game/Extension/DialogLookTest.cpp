// What a dialog over a scene looks like: drawn into a 960 × 640 picture (written to
// <build>/test-output/dialog-look.png for the eye), the screen darkened around a lit panel whose
// message and buttons are drawn.
#include <gtest/gtest.h>

#include "../SceneLook.h"
#include "../Shell/ScenePicture.h"
#include "Dialog.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class DialogLookTest : public GameSceneLookTest {};

TEST_F(DialogLookTest, TheScreenDarkensAroundALitPanel)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(200, 220, 250, 255)));
    Dialog* dialog = Dialog::create(Size(651, 456), nullptr, DIALOG_YES_NO);
    dialog->setContentText("Do you want to cook another food? Or go to Decoration?");
    dialog->setSelectBtn("btn_dec.png", "btn_cook.png");
    scene->addChild(dialog, DIALOG_TAG, DIALOG_TAG);
    driver.runScene(scene);

    Image* image = drawScenePicture(renderer(), scene, 960, 640, "dialog-look");
    ASSERT_NE(image, nullptr);

    // Outside the panel: the background under black at 160 of 255.
    Color4B dimmed = pixelAt(*image, 20, 20);
    EXPECT_NEAR(dimmed.r, 200 * 95 / 255, 2);
    EXPECT_NEAR(dimmed.b, 250 * 95 / 255, 2);
    // The panel is lit, and the message row holds the orange text.
    Color4B panel = pixelAt(*image, 180, 320);
    EXPECT_GT(panel.r + panel.g + panel.b, dimmed.r + dimmed.g + dimmed.b + 150);
    int orange = 0;
    for (int x = 260; x < 700; ++x) {
        for (int y = 300; y < 480; ++y) {
            Color4B c = pixelAt(*image, x, y);
            orange += c.r > 200 && c.g > 80 && c.g < 160 && c.b < 80;
        }
    }
    EXPECT_GT(orange, 200);
}

}  // namespace
