// MemoryManager groups: paths kept per group in call order, a clean drops every armature and
// picture of the group from the engine's caches, and the group stays registered for the next one.
#include "MemoryManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// Both armature loads in the test below share this picture and sheet, so the two armature files
// differ only in their own path.
const std::string kSheetPicture = "loading/NewAnimation0.png";
const std::string kSheet = "loading/NewAnimation0.plist";
const std::string kLoading = "loading/NewAnimation.ExportJson";
const std::string kTiny = std::string(BBQ_TEST_FIXTURES_DIR) + "/armature/Tiny.ExportJson";
const std::string kPicture = "content/award/bar.png";

class MemoryManagerTest : public SceneTest {};

TEST_F(MemoryManagerTest, CleaningAGroupDropsAllItsFilesAndKeepsTheGroup)
{
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    MemoryManager memory;
    // Adding records paths and nothing more; the files themselves are loaded inside the loop. The
    // order of these calls is the order expected in the group and later in the log.
    memory.addArmaturePath(kLoading, "loading");
    memory.addArmaturePath(kTiny, "loading");
    memory.addTexturePath(kPicture, "loading");
    EXPECT_EQ(memory.getArmatureGroups().at("loading"), (std::vector<std::string>{kLoading, kTiny}));

    // The second round loads the same files again without adding their paths again, so it passes
    // only if the first clean left the group's lists in place.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        armatures->addArmatureFileInfo(kSheetPicture, kSheet, kLoading);
        armatures->addArmatureFileInfo(kSheetPicture, kSheet, kTiny);
        textures->addImage(kPicture);
        // These checks come before the clean so that the null answers after it prove a removal,
        // not a load that never worked.
        ASSERT_NE(armatures->getArmatureData("NewAnimation"), nullptr);
        ASSERT_NE(armatures->getArmatureData("Tiny"), nullptr);
        ASSERT_NE(textures->getTextureForKey(kPicture), nullptr);

        // Capturing starts after the loads, because the whole list of lines is compared below and
        // a line logged by loading would break the match.
        ScopedLogCapture log;
        memory.clean("loading");
        EXPECT_EQ(armatures->getArmatureData("NewAnimation"), nullptr);
        EXPECT_EQ(armatures->getArmatureData("Tiny"), nullptr);
        EXPECT_EQ(textures->getTextureForKey(kPicture), nullptr);
        // The group's name comes first, then the armatures in the order they were added, then the
        // picture.
        const std::vector<std::string> expected = {"----loading", "====remove Armature Data " + kLoading,
                                                   "====remove Armature Data " + kTiny,
                                                   "====remove Texture Cache data " + kPicture};
        EXPECT_EQ(log.lines(), expected);
    }
}

TEST_F(MemoryManagerTest, AGroupNeverAddedIsIgnored)
{
    MemoryManager memory;
    // One group does exist, so the clean has to miss by name and not because nothing was
    // registered. Adding a picture path also leaves the armature groups empty, as the last check
    // shows.
    memory.addTexturePath(kPicture, "home");
    ScopedLogCapture log;
    memory.clean("shop");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"----shop"});
    EXPECT_TRUE(memory.getArmatureGroups().empty());
}

}  // namespace
