// Skeletal armatures without drawing: movement events over time (once, looping, the frame rate),
// bone world positions at and between key frames, bones by name and added bones, registration and
// removal of description files, and descriptions that must be refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

using Event = ArmatureAnimation::MovementEventType;

// Each description these tests register, the generated ones too, goes in with this one picture and
// sheet.
const std::string kSheetPicture = "loading/NewAnimation0.png";
const std::string kSheet = "loading/NewAnimation0.plist";
const std::string kTiny = std::string(BBQ_TEST_FIXTURES_DIR) + "/armature/Tiny.ExportJson";

// One movement event as it was delivered. The frame is the driver's count at that moment, so a
// test can check when an event came and not just that it came.
struct Heard {
    std::uint64_t frame;
    Event type;
    std::string movement;
};

// Fixture for the tests that need a running scene. heard collects the events of each armature made
// through armatureOnStage for the length of a test, so a test that counts events per armature has
// to clear it in between.
class Armatures : public SceneTest {
protected:
    void SetUp() override
    {
        // Armature::create looks a description up by the name written inside it, so both files are
        // registered before a test body asks for "NewAnimation" or "Tiny".
        ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet,
                                                                "loading/NewAnimation.ExportJson");
        ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet, kTiny);
        scene = runEmptyScene();
    }

    // Made, placed at (480, 320), on stage, every event written down with its frame.
    Armature* armatureOnStage(const std::string& name)
    {
        Armature* armature = Armature::create(name);
        EXPECT_NE(armature, nullptr);
        // The ASSERT macros work only in functions returning void, so a failed creation is
        // reported above and handed on as null. Going on would dereference it.
        if (!armature) return nullptr;
        armature->setPosition(480, 320);
        scene->addChild(armature);
        // The driver's counter is read inside the callback, at delivery. Reading it after a step
        // of many frames would give the same number to each event of that step.
        armature->getAnimation()->setMovementEventCallFunc([this](Armature*, Event type, const std::string& movement) {
            heard.push_back({driver.getFrameCount(), type, movement});
        });
        return armature;
    }

    std::size_t count(Event type) const
    {
        std::size_t n = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        for (const Heard& h : heard) n += h.type == type;
        return n;
    }

    Scene* scene = nullptr;
    std::vector<Heard> heard;
};

TEST_F(Armatures, TheLoadingAnimationPlaysOnceAndCompletesExactlyOnceAtItsEnd)
{
    Armature* armature = armatureOnStage("NewAnimation");
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->playWithIndex(0, ArmatureAnimation::ONCE);
    // Taken after play and before any step, so the nth update of the movement runs in frame start
    // + n. START is reported by the first update, not by the call to play itself.
    const std::uint64_t start = driver.getFrameCount();
    // 150 frames at 60 frames a second: complete with the 150th update after the play.
    driver.step(149);
    EXPECT_EQ(count(Event::COMPLETE), 0u);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    driver.step(1);
    // 300 further updates are twice the movement's length: a second completion or an unwanted wrap
    // would show up as a third entry in heard.
    driver.step(300);
    // An ASSERT, because the lines below index the first two entries.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].type, Event::START);
    EXPECT_EQ(heard[0].frame, start + 1);
    EXPECT_EQ(heard[1].type, Event::COMPLETE);
    EXPECT_EQ(heard[1].frame, start + 150);
    EXPECT_EQ(heard[1].movement, "play");
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    // After 450 updates the position still reads 150: a movement played once stops on its last
    // frame instead of counting on.
    EXPECT_FLOAT_EQ(armature->getAnimation()->getCurrentFrame(), 150.0f);
}

TEST_F(Armatures, LoopingReportsEveryWrapAndNeverCompletes)
{
    struct Case {
        const char* name;
        const char* movement;
        // The loop argument wins over what the movement says of itself. LOOP_AS_MOVEMENT leaves
        // the choice to the description.
        int loop;
        // Expected over 100 updates at one frame each. spin wraps at 20, 40, 60, 80 and 100, which
        // makes 5, so the wrap that falls on the last update counts. wave wraps at 30, 60 and 90,
        // which makes 3, and stands 10 frames into its fourth round at the end.
        std::size_t expectedWraps, expectedCompletes;
    };
    // "spin" is 20 frames and loops of itself; "wave" is 30 frames and plays once of itself.
    const Case cases[] = {
        {"a looping movement as it says", "spin", ArmatureAnimation::LOOP_AS_MOVEMENT, 5, 0},
        {"a looping movement played once", "spin", ArmatureAnimation::ONCE, 0, 1},
        {"a single movement played looping", "wave", ArmatureAnimation::LOOP, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list would otherwise still hold the events of the case before.
        heard.clear();
        Armature* armature = armatureOnStage("Tiny");
        armature->getAnimation()->play(c.movement, c.loop);
        driver.step(100);
        EXPECT_EQ(count(Event::START), 1u);
        EXPECT_EQ(count(Event::LOOP_COMPLETE), c.expectedWraps);
        EXPECT_EQ(count(Event::COMPLETE), c.expectedCompletes);
        // A looping armature left on stage would go on reporting wraps into the next case's
        // counts.
        armature->removeFromParent();
    }
}

TEST_F(Armatures, TheFrameRateOfTheDescriptionSetsTheSpeed)
{
    TempFolder folder;
    const std::string file = folder.file("Slow.ExportJson");
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
        R"({"name": "Slow", "fps": 30, "bones": [{"name": "b"}], "movements": [{"name": "m", "duration": 15}]})",
        file));
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet, file);
    Armature* armature = armatureOnStage("Slow");
    // No loop argument is given and the description has no loop entry; the movement then plays
    // once.
    armature->getAnimation()->playWithIndex(0);
    // Each update lasts a sixtieth of a second and so advances half a frame at 30 a second. 29
    // updates reach frame 14.5 of 15, and the 30th reaches the end.
    driver.step(29);
    EXPECT_EQ(count(Event::COMPLETE), 0u);
    driver.step(1);
    EXPECT_EQ(count(Event::COMPLETE), 1u);  // 15 frames at 30 a second: half a second
    // The manager is shared through getInstance(), so the test takes its own description out
    // again.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
}

TEST_F(Armatures, BoneWorldPositionsFollowTheirParentsAtAndBetweenKeyFrames)
{
    Armature* armature = armatureOnStage("Tiny");
    // The row for frame 5, worked through: root is halfway, at (50, 0), turned 45 degrees
    // clockwise, which points its x axis right and down as y grows upwards. The arm lies 50 along
    // it: 50 * 0.7071 = 35.355, giving (85.355, -35.355). The arm is stretched to 1.5 by then, so
    // the hand lies 15 further: 15 * 0.7071 = 10.607, giving (95.962, -45.962).
    struct Row {
        int atFrame;
        Vec2 root, arm, hand;  // in the armature's space
    };
    // root moves to (100, 0) turning a quarter clockwise by frame 10; arm (50, 0 on root) stretches
    // to twice its width, so hand (10, 0 on arm) lies 20 along it.
    const Row rows[] = {
        {0, {0, 0}, {50, 0}, {60, 0}},
        {5, {50, 0}, {85.355f, -35.355f}, {95.962f, -45.962f}},
        {10, {100, 0}, {100, -50}, {100, -70}},
        {25, {100, 0}, {100, -50}, {100, -70}},  // held after the last key frame
    };
    armature->getAnimation()->play("wave");
    int frame = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.atFrame);
        // Rows give absolute frames, the driver takes a difference: the steps are 0, 5, 5 and 15.
        // The first row is therefore checked right after play, before any update. Rows must stay
        // in ascending order, and within wave's 30 frames if the movement is still to be running.
        driver.step(row.atFrame - frame);
        frame = row.atFrame;
        const struct {
            const char* bone;
            Vec2 expected;
        } bones[] = {{"root", row.root}, {"arm", row.arm}, {"hand", row.hand}};
        for (const auto& b : bones) {
            SCOPED_TRACE(b.bone);
            Vec2 actual = armature->getBone(b.bone)->getWorldPosition();
            EXPECT_NEAR(actual.x, b.expected.x, 1e-3f);
            EXPECT_NEAR(actual.y, b.expected.y, 1e-3f);
        }
    }
    // Through the node onto the screen.
    armature->setScale(2.0f);
    // A bone's world position is in the armature's space, so the node's own transform comes on
    // top: 480 + 2 * 100 = 680 and 320 + 2 * -70 = 180.
    Vec2 onScreen = armature->convertToWorldSpace(armature->getBone("hand")->getWorldPosition());
    EXPECT_NEAR(onScreen.x, 680.0f, 1e-3f);
    EXPECT_NEAR(onScreen.y, 180.0f, 1e-3f);
}

TEST_F(Armatures, BonesAreFoundByNameShowTheirFirstDisplayAndTakeAddedBones)
{
    Armature* armature = armatureOnStage("Tiny");
    EXPECT_EQ(armature->getBone("arm")->getDisplayName(), "lid.png");
    // A bone without displays is no error: its display name is empty and its display null.
    EXPECT_EQ(armature->getBone("root")->getDisplayName(), "");
    EXPECT_EQ(armature->getBone("root")->getDisplay(), nullptr);
    EXPECT_EQ(armature->getBone("hand")->getParentBone(), armature->getBone("arm"));
    EXPECT_EQ(armature->getBone("nose"), nullptr);

    // A new bone under the arm follows it; a name taken already is refused.
    Bone* finger = Bone::create("finger");
    finger->setLocalZOrder(armature->getBone("arm")->getLocalZOrder());
    BonePose pose;
    pose.y = 5;
    finger->setPose(pose);
    EXPECT_TRUE(armature->addBone(finger, "arm"));
    EXPECT_EQ(armature->getBone("finger"), finger);
    // Read with no update in between: the pose (0, 5) on the arm at (50, 0) has to be worked out
    // at once, not at the next frame.
    EXPECT_EQ(finger->getWorldPosition(), Vec2(50, 5));
    armature->getAnimation()->play("wave");
    driver.step(10);
    // By frame 10 the arm is at (100, -50), turned a quarter clockwise, which carries (0, 5) to
    // (5, 0). The arm's stretch acts along its x axis only, so the 5 is not doubled.
    EXPECT_NEAR(finger->getWorldPosition().x, 105.0f, 1e-3f);  // the arm turned: 5 up is 5 right
    EXPECT_NEAR(finger->getWorldPosition().y, -50.0f, 1e-3f);

    ScopedLogCapture log;
    EXPECT_FALSE(armature->addBone(Bone::create("hand"), "root"));
    EXPECT_EQ(log.count("armature: Tiny has a bone hand already"), 1u);
    // Unlike a taken name, an unknown parent does not refuse the bone: it joins the armature
    // without a parent.
    EXPECT_TRUE(armature->addBone(Bone::create("loose"), "no such bone"));
    EXPECT_EQ(armature->getBone("loose")->getParentBone(), nullptr);
}

TEST_F(Armatures, ABoneKeptPastItsArmatureNoLongerReachesIt)
{
    // Declared outside the block, so this reference is what keeps the bone alive once the armature
    // is gone.
    RefPtr<Bone> hand;
    {
        RefPtr<Armature> armature = Armature::create("Tiny");
        ASSERT_NE(armature, nullptr);
        hand = armature->getBone("hand");
        // create leaves its result in the autorelease pool, which holds a reference of its own.
        // Draining it here makes the RefPtr the last owner, so the closing brace really frees the
        // armature; without this the checks below would run against a living one.
        AutoreleasePool::current().drain();
    }
    // The armature and the hand's parent are freed; the bone must not reach them (ASan watches).
    EXPECT_EQ(hand->getArmature(), nullptr);
    EXPECT_EQ(hand->getParentBone(), nullptr);
    // A stale pointer to the armature or the parent might be followed only when something changes,
    // so both setters are called and not just the getters.
    hand->setLocalZOrder(7);
    BonePose pose;
    pose.x = 3;
    hand->setPose(pose);
    EXPECT_EQ(hand->getPose().x, 3);
}

TEST_F(Armatures, ACallbackMayRemoveTheArmatureOrPlayAgain)
{
    Armature* removed = armatureOnStage("Tiny");
    // The armature leaves the scene from inside its own animation's callback, so the scene's
    // reference goes while the update that reported the event is still on the stack.
    removed->getAnimation()->setMovementEventCallFunc([](Armature* armature, Event type, const std::string&) {
        if (type == Event::COMPLETE) armature->removeFromParent();
    });
    removed->getAnimation()->play("wave");

    Armature* replayed = armatureOnStage("Tiny");
    int completes = 0;
    replayed->getAnimation()->setMovementEventCallFunc([&](Armature* armature, Event type, const std::string&) {
        // play is called again from within the completion it answers. The first and second
        // completions start another round and the third does not, so wave runs three times. That
        // is about 90 updates, and 200 leave room for a fourth completion to show itself.
        if (type == Event::COMPLETE && ++completes < 3) armature->getAnimation()->play("wave");
    });
    replayed->getAnimation()->play("wave");
    driver.step(200);
    // An ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(scene->getChildrenCount(), 1u);  // the removed one is gone (and freed: ASan watches)
    EXPECT_EQ(scene->getChildren().front(), replayed);
    EXPECT_EQ(completes, 3);
}

TEST_F(Armatures, RemovingAFileForgetsItsArmatureAndSheetButKeepsArmaturesMadeBefore)
{
    Armature* before = armatureOnStage("NewAnimation");
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("loading/NewAnimation.ExportJson");
    ScopedLogCapture log;
    EXPECT_EQ(Armature::create("NewAnimation"), nullptr);
    EXPECT_EQ(log.count("armature: no armature named NewAnimation"), 1u);
    // SetUp registered the same sheet for Tiny as well; its frames are expected to be gone all the
    // same.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("body.png"), nullptr);
    // The older armature must still play all 150 frames, so it cannot depend on the manager's
    // entry for its movement data.
    before->getAnimation()->playWithIndex(0);
    driver.step(150);
    EXPECT_TRUE(before->getAnimation()->isComplete());

    // Removal is not final: registering the same file again makes the name available once more.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet, "loading/NewAnimation.ExportJson");
    EXPECT_NE(Armature::create("NewAnimation"), nullptr);
}

TEST(ArmatureDescriptions, FaultyFilesAreRefusedWithOneLogLineAndCreationFails)
{
    // One faulty description. logged is a part of the expected line, and a text of null means that
    // the file is never written.
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* logged;
    };
    // Values are not converted to fit: text for a number and 1 for true are both refused. The z
    // limits are tried on both sides; -2147483649 is just one below the smallest 32-bit int.
    const Case cases[] = {
        {"missing", nullptr, "armature: missing"},
        {"not JSON", "{\"name\": \"Bad\", ", "json: malformed"},
        {"no name", R"({"bones": []})", "the armature: name is missing"},
        {"a number as text", R"({"name": "Bad", "bones": [{"name": "b", "x": "ten"}]})", "bone b: x is not a number"},
        {"unknown parent", R"({"name": "Bad", "bones": [{"name": "b", "parent": "a"}]})",
         "bone b has an unknown parent a"},
        {"a cycle", R"({"name": "Bad", "bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
         "the bones' parents form a cycle"},
        {"a bone twice", R"({"name": "Bad", "bones": [{"name": "a"}, {"name": "a"}]})", "bone a is defined twice"},
        {"an unknown bone in a movement",
         R"({"name": "Bad", "bones": [{"name": "a"}], "movements": [{"name": "m", "bones": {"z": []}}]})",
         "movement m animates an unknown bone z"},
        {"a key frame without its frame",
         R"({"name": "Bad", "bones": [{"name": "a"}], "movements": [{"name": "m", "bones": {"a": [{"x": 1}]}}]})",
         "a key frame has no frame"},
        {"loop as a number", R"({"name": "Bad", "movements": [{"name": "m", "loop": 1}]})",
         "movement m: loop is not true or false"},
        {"zero frames a second", R"({"name": "Bad", "fps": 0})", "fps is not positive"},
        {"a z beyond int", R"({"name": "Bad", "bones": [{"name": "b", "z": 1e20}]})", "bone b: z is out of range"},
        {"a z below int", R"({"name": "Bad", "bones": [{"name": "b", "z": -2147483649}]})",
         "bone b: z is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain TEST has no fixture, so each case makes its own driver and folder.
        FrameDriver driver;
        TempFolder folder;
        const std::string file = folder.file("Bad.ExportJson");
        if (c.text) {
            ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(c.text, file));
        }
        ScopedLogCapture log;
        ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet, file);
        // Checked before create is called, because the failed creation below logs a line of its
        // own.
        EXPECT_EQ(log.lines().size(), 1u);
        // The message guards against an empty log, where front() would be undefined.
        EXPECT_EQ(log.count(c.logged), 1u) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(Armature::create("Bad"), nullptr);
        EXPECT_EQ(log.count("armature: no armature named Bad"), 1u);
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    }
}

// Bones listed before their parents: each one waits for a later pass of the ordering. Equal z
// draws in the order the bones were placed, so the order is part of what a description means.
TEST(ArmatureDescriptions, BonesAreOrderedParentsFirstInTheOrderOfPlacingPasses)
{
    FrameDriver driver;
    TempFolder folder;
    const std::string file = folder.file("Order.ExportJson");
    // c and e stand before their parents and have to wait. b stands after a, so it can be placed
    // in the same pass as its parent.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
        R"({"name": "Order", "bones": [{"name": "c", "parent": "b"}, {"name": "a"}, {"name": "b", "parent": "a"},
            {"name": "e", "parent": "d"}, {"name": "d", "parent": "c"}, {"name": "f"}]})",
        file));
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet, file);
    RefPtr<Armature> armature(Armature::create("Order"));
    ASSERT_NE(armature, nullptr);
    std::string order;
    for (const BoneData& bone : armature->getArmatureData()->getBones()) order += bone.name;
    EXPECT_EQ(order, "abfcde");  // a b f in the first pass, c d then (d comes after c), e last
    std::string built;
    // The armature must build its bones in the order of its data: a parent then exists when its
    // child is made, and equal z draws as described.
    for (const RefPtr<Bone>& bone : armature->getBones()) built += bone->getName();
    EXPECT_EQ(built, order);
    EXPECT_EQ(armature->getBone("e")->getParentBone(), armature->getBone("d"));
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
}

// A chain of bones, each listed before its parent, is read, built and played in one pass over the
// bones (it took one ordering pass per bone, and a search of the list for every look-up).
TEST(ArmatureDescriptions, ALongChainListedChildFirstLoadsBuildsAndPlays)
{
    constexpr int kBones = 20000;
    std::string text = R"({"name": "Chain", "bones": [)";
    for (int i = 0; i < kBones; ++i) {
        if (i) text += ',';
        text += R"({"name": "b)" + std::to_string(i) + '"';
        // Bone i hangs on bone i + 1, which comes later in the list. The last bone names no parent
        // and is the root, b19999.
        if (i + 1 < kBones) text += R"(, "parent": "b)" + std::to_string(i + 1) + '"';
        text += R"(, "x": 1})";
    }
    text += R"(], "movements": [{"name": "m", "bones": {)";
    // Every hundredth bone gets a track, 200 in all, so looking bones up by name is part of the
    // load as well.
    for (int i = 0; i < kBones; i += 100) {
        if (i) text += ',';
        text += R"("b)" + std::to_string(i) + R"(": [{"frame": 0}, {"frame": 10, "rotation": 1}])";
    }
    text += "}}]}";

    FrameDriver driver;
    TempFolder folder;
    const std::string file = folder.file("Chain.ExportJson");
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, file));
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kSheetPicture, kSheet, file);
    Scene* scene = Scene::create();
    driver.runScene(scene);
    Armature* armature = Armature::create("Chain");
    ASSERT_NE(armature, nullptr);
    // Parents first turns the list round completely: the root, listed last, comes to the front and
    // b0 to the end.
    EXPECT_EQ(armature->getBones().front()->getName(), "b" + std::to_string(kBones - 1));
    EXPECT_EQ(armature->getBones().back()->getName(), "b0");
    // Each of the 20000 bones, the root included, adds 1 in x. Whole numbers of this size are
    // exact in a float, so the comparison needs no tolerance.
    EXPECT_EQ(armature->getBone("b0")->getWorldPosition(), Vec2(kBones, 0));
    scene->addChild(armature);
    armature->getAnimation()->play("m");
    // The movement gives no duration. Its last key frame is frame 10, and 12 updates have to be
    // enough to complete it.
    driver.step(12);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
}

}  // namespace
}  // namespace engine
