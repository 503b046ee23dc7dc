// Armatures drawn on a headless GL context: bone z-order decides what covers what, fading the node
// fades the displays, and the loading animation's last pose for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

// Both descriptions registered in SetUp draw their pictures from this one sheet, so a display name
// such as "lid.png" means the same frame in either.
const std::string kSheetPicture = "loading/NewAnimation0.png";
const std::string kSheet = "loading/NewAnimation0.plist";

// Registers both descriptions before each test and turns a node into pixels that can be checked
// one at a time. No scene is run: tests move the armature on themselves and hand it to render().
class ArmatureDrawing : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet,
                                                                "loading/NewAnimation.ExportJson");
        ArmatureDataManager::getInstance()->addArmatureFileInfo(
            kSheetPicture, kSheet, std::string(BBQ_TEST_FIXTURES_DIR) + "/armature/Tiny.ExportJson");
    }

    // RGBA rows top-down, for pixel look-ups and saving alike.
    std::vector<std::uint8_t> render(Node* node, int width, int height)
    {
        RefPtr<RenderTarget> target = RenderTarget::create(width, height, false);
        renderer_->pushRenderTarget(target.get());
        // The clear colour is the background the tests compare against: 0.2 * 255 = 51 and 0.25 *
        // 255 = 63.75, stored as 64, which gives (51, 51, 64, 255). Change it here and those
        // constants must follow.
        renderer_->clear({0.2f, 0.2f, 0.25f, 1});
        // The node is visited directly with the identity matrix, so its own position is its place
        // in the target.
        node->visit(renderer_, Mat4::IDENTITY, true);
        renderer_->popRenderTarget();
        std::vector<std::uint8_t> bottomUp = target->readPixels(), topDown(bottomUp.size());
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            // Rows swap ends: at height 128, output row 0 comes from row 127 of the read-back.
            std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row, &topDown[y * row]);
        }
        return topDown;
    }

    // Takes y counted upwards, as nodes do, though the rows are stored top-down: y = 64 at height
    // 128 reads row 63. There is no bounds check, so x and y must lie inside the picture.
    static Color4B pixel(const std::vector<std::uint8_t>& topDown, int width, int height, int x, int y)
    {
        const std::uint8_t* p = &topDown[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(ArmatureDrawing, TheBoneOfHigherZCoversTheOther)
{
    // The hand's star sits on the arm's lid; the star is yellow, the lid red.
    RefPtr<Armature> armature = Armature::create("Tiny");
    armature->setPosition(40, 64);
    struct Case {
        const char* name;
        int handZ;
        bool expectStar;
    };
    // One armature goes through all three cases, so the order has to be worked out again after
    // each change. The third case brings the hand back up after it was covered.
    const Case cases[] = {{"hand above", 2, true}, {"hand below", 0, false}, {"hand above again", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        armature->getBone("hand")->setLocalZOrder(c.handZ);
        auto picture = render(armature.get(), 256, 128);
        // Nothing has been played, so the bones stand in their initial pose: the hand lies 60 to
        // the right of the armature's 40, at x = 100.
        Color4B centre = pixel(picture, 256, 128, 40 + 60, 64);
        // Yellow and red are both strong in red, so this shows that something was drawn there; the
        // green value then tells which of the two is on top.
        EXPECT_GT(centre.r, 200);
        if (c.expectStar) {
            EXPECT_GT(centre.g, 150);  // yellow
        } else {
            EXPECT_LT(centre.g, 120);  // red
        }
    }
}

TEST_F(ArmatureDrawing, FadingTheNodeFadesEveryDisplay)
{
    RefPtr<Armature> armature = Armature::create("Tiny");
    armature->setPosition(40, 64);
    armature->setOpacity(0);
    auto picture = render(armature.get(), 256, 128);
    // The samples lie 10, 60 and 120 to the right of the armature. The comparison is exact, so
    // even a faint trace of a display would fail.
    for (int x : {40 + 10, 40 + 60, 40 + 120}) {
        EXPECT_EQ(pixel(picture, 256, 128, x, 64), Color4B(51, 51, 64, 255));
    }
}

TEST_F(ArmatureDrawing, TheLoadingAnimationEndsOnItsWholePicture)
{
    RefPtr<Armature> armature = Armature::create("NewAnimation");
    ASSERT_NE(armature, nullptr);
    armature->setPosition(480, 320);
    armature->getAnimation()->playWithIndex(0, ArmatureAnimation::ONCE);
    // The armature is on no stage, so the test updates it by hand: 150 steps of 1/60 second are
    // 2.5 seconds, the full length of the movement.
    for (int i = 0; i < 150; ++i) armature->update(1.0f / 60.0f);
    ASSERT_TRUE(armature->getAnimation()->isComplete());
    auto picture = render(armature.get(), 960, 640);

    // Every bone with a picture shows something around its place (not only the background).
    const Color4B background(51, 51, 64, 255);
    for (const RefPtr<Bone>& bone : armature->getBones()) {
        if (!bone->getDisplay()) continue;
        SCOPED_TRACE(bone->getName());
        // A bone's world position is in the armature's space. The node's transform takes it to
        // target pixels, since the armature has no parent.
        Vec2 at = armature->convertToWorldSpace(bone->getWorldPosition());
        int covered = 0;
        // Samples a 9 by 9 grid, 81 points spaced 5 apart. More than 20 must differ from the
        // background, so a picture with gaps still passes. The bone has to lie at least 20 pixels
        // inside the picture, because pixel() does not check its range.
        for (int dy = -20; dy <= 20; dy += 5) {
            for (int dx = -20; dx <= 20; dx += 5) {
                covered +=
                    pixel(picture, 960, 640, static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy) != background;
            }
        }
        EXPECT_GT(covered, 20);
    }

    // For a look: <build>/test-output/armature_loading.png.
    RefPtr<Image> image = Image::create();
    image->initWithRawData(picture.data(), picture.size(), 960, 640, 8, true);
    const std::string folder = std::string(BBQ_BINARY_DIR) + "/test-output";
    FileUtils::getInstance()->createDirectory(folder);
    EXPECT_TRUE(image->saveToFile(folder + "/armature_loading.png"));
}

}  // namespace
}  // namespace engine
