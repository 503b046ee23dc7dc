// Bone look-ups on a small three-bone armature (root, arm 50 points right of it, hand 10 further):
// points in the armature and in the world, display names and loose sprites, bones found or added,
// and the null or zero answers for what is missing.
#include "ArmatureHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Loads a tiny armature for every test and asks ArmatureHelper about its bones by name. The
// armature's data has to be registered with the shared ArmatureDataManager before an armature can
// be created by name, and is removed again after the armature is released. Placing the armature
// away from the origin makes armature points and world points differ, so mixing them up fails a
// test.
const std::string kSheetPicture = "loading/NewAnimation0.png";
const std::string kSheet = "loading/NewAnimation0.plist";
const std::string kTiny = std::string(BBQ_TEST_FIXTURES_DIR) + "/armature/Tiny.ExportJson";

class ArmatureHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet, kTiny);
        armature = Armature::create("Tiny");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the armature without checking it.
        ASSERT_NE(armature, nullptr);
        armature->setPosition(480.0f, 320.0f);
    }
    void TearDown() override
    {
        // Gives up the test's reference before the data behind the armature is removed.
        armature = nullptr;
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(kTiny);
        // No frames run in these tests, so autoreleased objects, such as the loose sprites, are
        // released here by hand.
        AutoreleasePool::current().drain();
    }

    RefPtr<Armature> armature;
};

TEST_F(ArmatureHelperTest, BonePointsInTheArmatureAndInTheWorld)
{
    // The offsets along the chain add up: 50 for the arm and 10 for the hand.
    EXPECT_EQ(ArmatureHelper::getBonePoint(armature.get(), "hand"), Vec2(60.0f, 0.0f));
    // The same point moved by the armature's position: 480 + 60 = 540.
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(armature.get(), "hand"), Vec2(540.0f, 320.0f));
    const AffineTransform* info = ArmatureHelper::getBoneWorldInfo(armature.get(), "arm");
    ASSERT_NE(info, nullptr);
    // Despite the method's name the transform is relative to the armature: 50, without the 480 of
    // its position.
    EXPECT_FLOAT_EQ(info->tx, 50.0f);

    EXPECT_EQ(ArmatureHelper::getBoneName(armature.get(), "arm"), "lid.png");
    Sprite* sprite = ArmatureHelper::getBoneSprite(armature.get(), "hand");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), Vec2(540.0f, 320.0f));
    // The sprite is placed in world points but belongs to no node, so the caller has to add it to
    // one.
    EXPECT_EQ(sprite->getParent(), nullptr);
}

TEST_F(ArmatureHelperTest, MissingBonesAndDisplaysAnswerNothing)
{
    ScopedLogCapture log;
    EXPECT_EQ(ArmatureHelper::getBoneWorldInfo(armature.get(), "nose"), nullptr);
    EXPECT_EQ(ArmatureHelper::getBonePoint(armature.get(), "nose"), Vec2::ZERO);
    // A missing bone gives zero here too, not the armature's own position. Callers cannot tell
    // this answer from a real point at the origin.
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(armature.get(), "nose"), Vec2::ZERO);
    EXPECT_EQ(ArmatureHelper::getBoneSprite(armature.get(), "nose"), nullptr);
    EXPECT_TRUE(log.contains("armature helper: Tiny has no bone nose"));
    // The root bone shows nothing.
    EXPECT_EQ(ArmatureHelper::getBoneName(armature.get(), "root"), "");
    EXPECT_EQ(ArmatureHelper::getBoneSprite(armature.get(), "root"), nullptr);
    EXPECT_TRUE(log.contains("armature helper: bone root has no display"));
    EXPECT_EQ(ArmatureHelper::getBoneWorldInfo(nullptr, "arm"), nullptr);
    EXPECT_EQ(ArmatureHelper::getBone(nullptr, "arm", "root"), nullptr);
}

TEST_F(ArmatureHelperTest, ABoneIsFoundOrAddedWithItsParentsZOrder)
{
    Bone* arm = armature->getBone("arm");
    // An existing bone is returned as it is; the parent name matters only when a bone has to be
    // added.
    EXPECT_EQ(ArmatureHelper::getBone(armature.get(), "arm", "hand"), arm);

    Bone* finger = ArmatureHelper::getBone(armature.get(), "finger", "arm");
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(armature->getBone("finger"), finger);
    EXPECT_EQ(finger->getParentBone(), arm);
    EXPECT_EQ(finger->getLocalZOrder(), arm->getLocalZOrder());
    // The new bone has no offset of its own, so it sits exactly on its parent at 50.
    EXPECT_EQ(ArmatureHelper::getBonePoint(armature.get(), "finger"), Vec2(50.0f, 0.0f));

    // An unknown parent does not stop the bone from being made: it comes back without a parent and
    // with z-order 0.
    Bone* loose = ArmatureHelper::getBone(armature.get(), "loose", "nowhere");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParentBone(), nullptr);
    EXPECT_EQ(loose->getLocalZOrder(), 0);
}

}  // namespace
