// The skewering scene under injected taps on the real asset pack: the entrance timeline, where the
// pieces go on the stick and when a piece is refused or fills the stick (at the stick width - 30
// and - 190 boundaries, and by count), the refusal, which category and item taps count, Next's
// record of the skewer, Reset, and a Reset during a flight or a refusal.
#include "StickFoodScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "Dialog.h"
#include "ExpandScrollView.h"
#include "FoodPictures.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "ItemButton.h"
#include "SceneProbes.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::Not;

namespace {

// Loads the raw-stage picture only to read its width, so the boundary cases below follow the real
// art instead of a fixed number of points.
float pieceWidth(int category, int item)
{
    return Sprite::create(FoodPictures::skewerPiece(category, item, STAGE_RAW))->getContentSize().width;
}

// Drives the real scene and looks at it through the scene pointer. Each helper reads that pointer
// at the time of the call, so after restart() they all speak of the new scene, while sprites or
// buttons a test fetched earlier belong to the old one.
class StickFoodSceneTest : public GameSceneTest {
protected:
    // The scene once its first list has landed and scrolled (6.5 s).
    StickFoodScene* start()
    {
        scene = runGameScene<StickFoodScene>();
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_NE(scene, nullptr);
        driver.advance(6.6f);
        return scene;
    }
    StickFoodScene* restart()
    {
        director()->replaceScene(StickFoodScene::scene());
        // The replacement takes a frame to become the running scene; searching before this step
        // would look in the old one.
        driver.step();
        scene = findInScene<StickFoodScene>();
        driver.advance(6.6f);
        // Drops the entrance sounds, so a test that counts plays after a restart starts from zero.
        audio->clear();
        return scene;
    }

    // Needs the list, which the scene does not have until about 4 s into its entrance. A category
    // change builds new entries, so fetch the button again after one.
    ItemButton* item(int i) const { return scene->getItemList()->getInnerContainer()->getChildByTag<ItemButton>(i); }
    ui::Button* typeButton(int type) const { return scene->getUILayer()->getChildByTag<ui::Button>(type); }
    Node* barButton(int tag) const { return scene->getUILayout()->getButton(tag); }
    // A button that is absent counts as hidden, so this may be asked before the bar has it.
    bool shown(int tag) const { return barButton(tag) && barButton(tag)->isVisible(); }

    // Down and up with no frame between, so what the tap starts has not moved yet.
    void release(const Vec2& at)
    {
        driver.touchDown(at);
        driver.touchUp(at);
    }
    void tapItem(int i) { release(worldOf(item(i))); }
    // Taps the item and lets the piece land.
    void addPiece(int i)
    {
        tapItem(i);
        // Tapping again during a flight adds nothing, so calls in a row depend on this wait
        // outlasting the flight.
        driver.advance(1.05f);
    }
    void pressBar(int tag) { release(worldOf(barButton(tag))); }

    // The Sprite children of the stick in child order; the cast skips any other kind of node. A
    // refused piece is in here while it moves though stickItems never gets it, so the two sizes
    // can differ for a while.
    std::vector<Sprite*> pieces() const
    {
        std::vector<Sprite*> found;
        for (Node* child : scene->getStick()->getChildren()) {
            if (auto* piece = dynamic_cast<Sprite*>(child)) found.push_back(piece);
        }
        return found;
    }
    const std::vector<std::string>& stickItems() const { return GameDataManager::getInstance()->stickItems; }
    std::size_t plays(const std::string& name) const { return playsOf(*audio, name); }
    Dialog* openDialog() const { return runningScene()->getChildByTag<Dialog>(DIALOG_TAG); }
    // Moves the refusal and full limits without touching the art. The height is kept because
    // pieces sit at half of it.
    void setStickWidth(float width)
    {
        scene->getStick()->setContentSize(Size(width, scene->getStick()->getContentSize().height));
    }

    // Not owned here; it must be set again whenever the running scene is replaced.
    StickFoodScene* scene = nullptr;
};

TEST_F(StickFoodSceneTest, EntranceButtonsThenTheStickThenTheListAndAFreshSkewer)
{
    GameDataManager* data = GameDataManager::getInstance();
    // Leftovers of an earlier round: the scene has to empty the current skewer on entry, yet keep
    // the dishes already finished.
    data->stickItems = {"1,1", "2,2"};
    FoodData earlier;
    earlier.package = PACKAGE_BBQ;
    earlier.items = {"0,4"};
    data->finishedFoods = {earlier};

    scene = runGameScene<StickFoodScene>();
    ASSERT_NE(scene, nullptr);
    const float W = visibleSize.width;
    const Vec2 offset = TiskVisibleRect::getDesignOffset();
    EXPECT_EQ(scene->getStepCode(), NEXT_GRILL_SKEWER);
    EXPECT_TRUE(data->stickItems.empty());
    ASSERT_EQ(data->finishedFoods.size(), 1u);
    // One view width left of the resting place at x 460, so the stick begins off the screen.
    EXPECT_EQ(scene->getStick()->getPosition(), offset + Vec2(460 - W, 500));
    EXPECT_EQ(scene->getStick()->getLocalZOrder(), StickFoodScene::kStickZ);
    EXPECT_EQ(scene->getItemList(), nullptr);

    // This step and the next bracket the first drop: silent at 0.75 s, one sound by 0.85 s.
    driver.advance(0.75f);
    EXPECT_EQ(plays("sound/icon_drop.mp3"), 0u);
    driver.advance(0.1f);
    EXPECT_EQ(plays("sound/icon_drop.mp3"), 1u);
    driver.advance(2.45f);  // 3.3 s
    for (int type = 0; type < StickFoodScene::kCategoryCount; ++type) {
        EXPECT_EQ(typeButton(type)->getPosition(), offset + Vec2(115 + 230 * type, 140)) << type;
        EXPECT_FLOAT_EQ(typeButton(type)->getScaleX(), 1.0f) << type;
    }
    // The buttons have all landed by 3.3 s but none is chosen yet; the first becomes the selected
    // one within the next 0.15 s.
    EXPECT_EQ(scene->getSelectedTypeButton(), nullptr);
    driver.advance(0.15f);  // 3.45 s
    EXPECT_EQ(scene->getSelectedTypeButton(), typeButton(0));
    EXPECT_THAT(pictureOf(typeButton(0)->getNormalPicture()), EndsWith("choose/btn_type0_h.png"));
    EXPECT_EQ(typeButton(0)->getDisabledPicture(), nullptr);
    EXPECT_EQ(plays("sound/stick.mp3"), 0u);

    driver.advance(0.6f);  // 4.05 s
    EXPECT_EQ(plays("sound/stick.mp3"), 1u);
    ASSERT_NE(scene->getItemList(), nullptr);
    // The list is created just past the right edge, at x = W, and slides to 0 while the stick is
    // still coming in.
    EXPECT_FLOAT_EQ(scene->getItemList()->getPositionX(), W);
    EXPECT_EQ(scene->getItemList()->getContentSize(), Size(W, 280));
    driver.advance(1.0f);  // 5.05 s
    EXPECT_EQ(scene->getStick()->getPosition(), offset + Vec2(460, 500));
    // The stick has arrived at 5.05 s, but the list is still on its way, so being in place and
    // being ready for taps are separate moments.
    EXPECT_FALSE(scene->isListReady());
    driver.advance(0.5f);  // 5.55 s
    EXPECT_TRUE(scene->isListReady());
    EXPECT_FLOAT_EQ(scene->getItemList()->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(scene->getItemList()->getPositionY(), offset.y + 160);
    for (int i = 0; i < StickFoodScene::kItemsPerCategory; ++i) {
        ASSERT_NE(item(i), nullptr) << i;
        EXPECT_EQ(item(i)->getPosition(), Vec2(250 + 300 * i, 130)) << i;
    }
    EXPECT_EQ(scene->getItemList()->getInnerContainerSize(), Size(3400, 280));

    // The first button's idle hop, with its sound, 6 s after it has landed.
    driver.advance(1.9f);  // 7.45 s
    EXPECT_EQ(plays("sound/icon_jump.mp3"), 1u);
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
    EXPECT_FALSE(shown(TAG_NEXT));
    EXPECT_FALSE(shown(TAG_RESET));
}

TEST_F(StickFoodSceneTest, PiecesFlyInFromTheStickEndAndSitSideBySideFromX150)
{
    start();
    const Size stick = scene->getStick()->getContentSize();
    tapItem(0);
    ASSERT_EQ(pieces().size(), 1u);
    Sprite* first = pieces()[0];
    EXPECT_EQ(first->getAnchorPoint(), Vec2(0, 0.5f));
    // With the anchor at the left middle, x = stick width - piece width puts the piece's right
    // edge exactly on the stick's end. This can be checked because tapItem lets no frame pass.
    EXPECT_EQ(first->getPosition(), Vec2(stick.width - first->getContentSize().width, stick.height / 2));
    EXPECT_EQ(first->getRotation3D(), Vec3(180, 0, 0));
    EXPECT_TRUE(shown(TAG_RESET));
    EXPECT_EQ(plays("sound/basic/select.mp3"), 1u);
    EXPECT_EQ(plays("sound/stickfood.mp3"), 1u);
    driver.advance(1.05f);
    EXPECT_EQ(first->getPosition(), Vec2(150, stick.height / 2));
    EXPECT_NE(findFirst<ParticleSystem>(first), nullptr);

    addPiece(1);
    addPiece(2);
    std::vector<Sprite*> placed = pieces();
    ASSERT_EQ(placed.size(), 3u);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(placed[k]->getTag(), static_cast<int>(k));
        EXPECT_THAT(pictureOf(placed[k]), EndsWith(FoodPictures::skewerPiece(0, static_cast<int>(k), STAGE_RAW)));
        EXPECT_FLOAT_EQ(placed[k]->getPositionY(), stick.height / 2);
        if (k > 0) {
            // The next piece starts 8 points past the right edge of the one before: a first piece
            // 100 wide at x 150 ends at 250, so the second would stand at 258.
            EXPECT_FLOAT_EQ(placed[k]->getPositionX(), placed[k - 1]->getBoundingBox().getMaxX() + 8);
        }
    }
    EXPECT_THAT(stickItems(), ElementsAre("0,0", "0,1", "0,2"));
    EXPECT_FALSE(shown(TAG_NEXT));
}

TEST_F(StickFoodSceneTest, APieceIsRefusedPastTheStickWidthLess30OrAsTheSixthAndFillsPast190OrAsTheFifth)
{
    const float w = pieceWidth(0, 0);
    struct Case {
        const char* name;
        float stickWidth;
        int piecesBefore;
        bool accepted;
        bool full;
    };
    // A first piece starts at x 150, so its right edge is 150 + w. At width 150 + w + 30 that edge
    // equals width - 30 and is still accepted; one point less refuses it. Likewise an edge equal
    // to width - 190 leaves the stick open, and one point less fills it. The 5000-point stick
    // keeps both limits far away, so the last two cases turn on the count alone.
    const Case cases[] = {
        {"right edge exactly at width - 30", 150 + w + 30, 0, true, true},
        {"one point past width - 30", 150 + w + 29, 0, false, false},
        {"right edge exactly at width - 190", 150 + w + 190, 0, true, false},
        {"one point past width - 190", 150 + w + 189, 0, true, true},
        {"the fifth piece on a long stick", 5000, 4, true, true},
        {"the sixth piece on a long stick", 5000, 5, false, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Long enough that the earlier pieces all fit; the width under test is set once they are
        // on.
        setStickWidth(5000);
        for (int k = 0; k < c.piecesBefore; ++k) addPiece(0);
        setStickWidth(c.stickWidth);
        const std::size_t before = stickItems().size();
        // The earlier pieces made their own sounds, and a fifth one also the finish sound, which
        // would spoil the counts.
        audio->clear();

        tapItem(0);
        // Even a refused piece becomes a child of the stick at the tap; what differs at once is
        // the record and the sound.
        ASSERT_EQ(pieces().size(), before + 1);
        EXPECT_EQ(stickItems().size(), before + (c.accepted ? 1 : 0));
        EXPECT_EQ(plays("sound/stickfood.mp3"), c.accepted ? 1u : 0u);
        EXPECT_EQ(plays("sound/remove_skewer.mp3"), c.accepted ? 0u : 1u);
        EXPECT_EQ(plays("sound/finish.mp3"), c.full ? 1u : 0u);
        // In the sixth-piece case the fifth had already brought Next up, so hidden here means that
        // the refusal takes it away at the tap.
        EXPECT_EQ(shown(TAG_NEXT), c.full);
        // Long enough for either ending: a landing takes about 1 s, a refusal about 1.6 s before
        // the piece is gone and the dialog opens.
        driver.advance(1.65f);
        EXPECT_EQ(pieces().size(), before + (c.accepted ? 1 : 0));
        EXPECT_EQ(openDialog() != nullptr, !c.accepted);
        EXPECT_TRUE(scene->isAddingFood());
        ExtensionScene::closeOpenDialog();
    }
}

TEST_F(StickFoodSceneTest, ARefusalShowsTheNoSpaceDialogAndNextEvenOnAStickThatIsNotFull)
{
    start();
    setStickWidth(5000);
    addPiece(0);
    ASSERT_FALSE(shown(TAG_NEXT));
    // The second piece would end at 150 + w0 + 8 + w1, which has to pass 300 - 30 = 270 for the
    // refusal this test needs.
    setStickWidth(300);

    tapItem(1);
    ASSERT_EQ(pieces().size(), 2u);
    Sprite* refused = pieces()[1];
    // A refused piece starts with its left edge on the stick's end, one piece width further right
    // than an accepted one.
    EXPECT_EQ(refused->getPosition(), Vec2(300, scene->getStick()->getContentSize().height / 2));
    EXPECT_FALSE(scene->isAddingFood());
    driver.advance(0.3f);
    // It has moved 200 points in along the stick, from 300 to 100, before it is sent away.
    EXPECT_FLOAT_EQ(refused->getPositionX(), 100);
    // Brackets the end of the refusal: at 1.55 s there is no dialog and no Next, and 0.1 s later
    // both are there and the piece is gone.
    driver.advance(1.25f);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(shown(TAG_NEXT));
    driver.advance(0.1f);  // 1.65 s
    EXPECT_EQ(pieces().size(), 1u);
    EXPECT_THAT(stickItems(), ElementsAre("0,0"));
    EXPECT_TRUE(scene->isAddingFood());
    EXPECT_TRUE(shown(TAG_NEXT));
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogType(), DIALOG_OK);
    EXPECT_EQ(dialog->getDialogSize(), Size(651, 456));
    EXPECT_EQ(dialog->getLocalZOrder(), DIALOG_TAG);
    EXPECT_EQ(dialog->getPosition(), director()->getVisibleOrigin());
    EXPECT_EQ(dialog->getContentLabel()->getString(), "You do not have enough space to add that food.");
}

TEST_F(StickFoodSceneTest, CategoryTapsCountOnlyWhenReleasedOnAnotherCategoryWhileNothingMoves)
{
    struct Case {
        const char* name;
        std::function<void()> tap;
        int selected;
    };
    const Case cases[] = {
        {"before the first list has landed",
         [this] {
             // Replaces the scene the loop has just restarted, because this case needs one whose
             // list is still sliding in: 5.3 s lies between the stick's arrival and the list being
             // ready.
             director()->replaceScene(StickFoodScene::scene());
             driver.step();
             scene = findInScene<StickFoodScene>();
             driver.advance(5.3f);
             driver.tap(worldOf(typeButton(1)));
         },
         0},
        {"on the highlighted category", [this] { driver.tap(worldOf(typeButton(0))); }, 0},
        {"while a piece flies",
         [this] {
             tapItem(0);
             driver.tap(worldOf(typeButton(1)));
         },
         0},
        {"released off the button",
         [this] {
             driver.touchDown(worldOf(typeButton(2)));
             // The press lands on the button but the finger lifts 200 points above it, so this
             // shows that the release decides.
             driver.touchUp(worldOf(typeButton(2)) + Vec2(0, 200));
         },
         0},
        {"another category", [this] { release(worldOf(typeButton(3))); }, 3},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Taken before the tap, to tell a rebuilt list from the old one moved back to the edge.
        Node* firstEntry = scene->getItemList()->getInnerContainer()->getChildren().front();
        c.tap();
        EXPECT_EQ(scene->getSelectedType(), c.selected);
        if (c.selected == 0) {
            for (int type = 1; type < StickFoodScene::kCategoryCount; ++type) {
                EXPECT_THAT(pictureOf(typeButton(type)->getNormalPicture()), EndsWith(".png")) << type;
                EXPECT_THAT(pictureOf(typeButton(type)->getNormalPicture()), Not(EndsWith("_h.png"))) << type;
            }
            continue;
        }
        EXPECT_EQ(scene->getSelectedTypeButton(), typeButton(c.selected));
        EXPECT_THAT(pictureOf(typeButton(c.selected)->getNormalPicture()), EndsWith("btn_type3_h.png"));
        EXPECT_THAT(pictureOf(typeButton(0)->getNormalPicture()), EndsWith("btn_type0.png"));
        EXPECT_NE(scene->getItemList()->getInnerContainer()->getChildren().front(), firstEntry);
        EXPECT_FLOAT_EQ(scene->getItemList()->getPositionX(), visibleSize.width);
        EXPECT_EQ(item(9)->getPosition(), Vec2(250 + 300 * 9, 130));
        driver.advance(0.55f);
        EXPECT_FLOAT_EQ(scene->getItemList()->getPositionX(), 0.0f);
        tapItem(2);
        // A record reads "category,item", so this shows that the new list's taps carry category 3.
        EXPECT_THAT(stickItems(), ElementsAre("3,2"));
        EXPECT_THAT(pictureOf(pieces()[0]), EndsWith("content/make/skewer/other/other2_1.png"));
    }
}

TEST_F(StickFoodSceneTest, ItemTapsWhileAPieceFliesOrAfterTheListScrolledAddNothing)
{
    start();
    tapItem(0);
    tapItem(1);
    EXPECT_EQ(pieces().size(), 1u);
    driver.advance(1.05f);

    const Vec2 on = worldOf(item(1));
    // The finger goes 30 points out and returns to where it began, so it lifts on the same item;
    // the scrolling in between is what must cancel the tap.
    driver.drag({on, on + Vec2(15, 0), on + Vec2(30, 0), on + Vec2(15, 0), on});
    driver.advance(1.05f);
    EXPECT_EQ(pieces().size(), 1u);
    EXPECT_THAT(stickItems(), ElementsAre("0,0"));
}

TEST_F(StickFoodSceneTest, NextRecordsACopyOfTheSkewerAfterHandingTheGrillStepOn)
{
    start();
    GameDataManager* data = GameDataManager::getInstance();
    FoodData earlier;
    earlier.package = PACKAGE_BBQ;
    earlier.items = {"1,2"};
    // An earlier dish shows that Next appends to the list and leaves older records alone.
    data->finishedFoods = {earlier};

    for (int i : {0, 1, 2, 0}) addPiece(i);
    EXPECT_FALSE(shown(TAG_NEXT));
    tapItem(1);
    ASSERT_TRUE(shown(TAG_NEXT)) << "the fifth piece fills the stick at the tap";
    driver.step();
    // Leaves the press on Next as the only source of the sounds counted below.
    audio->clear();
    pressBar(TAG_NEXT);  // while the fifth piece still flies
    EXPECT_EQ(GameUIEvent::getInstance()->stepCode, NEXT_GRILL_SKEWER);
    EXPECT_EQ(plays("sound/basic/next.mp3"), 1u);
    ASSERT_EQ(data->finishedFoods.size(), 2u);
    EXPECT_EQ(data->finishedFoods[0].items, earlier.items);
    EXPECT_EQ(data->finishedFoods[1].package, PACKAGE_SKEWER);
    EXPECT_THAT(data->finishedFoods[1].items, ElementsAre("0,0", "0,1", "0,2", "0,0", "0,1"));
    EXPECT_EQ(data->stickItems, data->finishedFoods[1].items) << "kept for the grill";
}

TEST_F(StickFoodSceneTest, ResetSpinsTheStickAwayAndBringsItBackEmpty)
{
    start();
    const float W = visibleSize.width;
    const Vec2 offset = TiskVisibleRect::getDesignOffset();
    addPiece(0);
    addPiece(1);
    audio->clear();
    pressBar(TAG_RESET);
    // The record is emptied at the tap, while the sprites stay on the stick until it is out of
    // view.
    EXPECT_TRUE(stickItems().empty());
    EXPECT_FALSE(shown(TAG_RESET));
    EXPECT_FALSE(shown(TAG_NEXT));
    EXPECT_EQ(plays("sound/basic/reset.mp3"), 1u);
    EXPECT_EQ(plays("sound/stick1.mp3"), 1u);
    EXPECT_EQ(pieces().size(), 2u) << "they leave with the stick";

    driver.advance(0.98f);
    EXPECT_EQ(pieces().size(), 2u);
    // Stops on the first frame without pieces, about 1 s after the tap, which is when the stick
    // jumps to the left. The return covers W in about a second, so one frame at 60 per second
    // moves it W / 60: with W = 960 that is 16 points, the tolerance used below.
    ASSERT_TRUE(stepUntil([&] { return pieces().empty(); }, 0.1f));
    // Put back one width left of its place, and already a frame into its return.
    EXPECT_NEAR(scene->getStick()->getPositionX(), offset.x + 460 - W, W / 60 + 0.1f);
    EXPECT_EQ(plays("sound/stick.mp3"), 1u);
    // Taps stay off through the return as well, not just while the stick leaves.
    EXPECT_FALSE(scene->isAddingFood());
    driver.advance(1.0f);
    EXPECT_EQ(scene->getStick()->getPosition(), offset + Vec2(460, 500));
    EXPECT_TRUE(scene->isAddingFood());
    EXPECT_EQ(scene->getSelectedType(), 0);

    addPiece(2);
    ASSERT_EQ(pieces().size(), 1u);
    // Back at 150, so the place for the next piece was reset along with the record.
    EXPECT_FLOAT_EQ(pieces()[0]->getPositionX(), 150);
    EXPECT_THAT(stickItems(), ElementsAre("0,2"));
    EXPECT_TRUE(shown(TAG_RESET));
}

TEST_F(StickFoodSceneTest, AResetDuringAFlightOrARefusalKeepsTapsOffAndNextHiddenUntilTheStickIsBack)
{
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"a flight",
         [this] {
             tapItem(0);
             // The flight has about 0.7 s left, so it ends while the stick is still spinning away.
             driver.advance(0.3f);
         }},
        {"a refusal",
         [this] {
             // Five pieces fill the stick, so the sixth is refused by count. At 0.7 s into that
             // refusal about 0.9 s remain, and its end would normally bring Next and taps back in
             // the middle of the reset.
             for (int i : {0, 1, 2, 0, 1}) addPiece(i);
             tapItem(2);
             driver.advance(0.7f);
         }},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.before();
        pressBar(TAG_RESET);
        const double resetAt = driver.getElapsedSeconds();
        int framesWithNext = 0, framesTakingTaps = 0;
        bool tapped = false;
        // Watches every frame until the stick has no action left; the 3 s limit ends the loop if
        // one never finishes.
        while (scene->getStick()->getNumberOfRunningActions() > 0 && driver.getElapsedSeconds() < resetAt + 3) {
            framesWithNext += shown(TAG_NEXT) ? 1 : 0;
            framesTakingTaps += scene->isAddingFood() ? 1 : 0;
            // After the flight or refusal has ended, before the stick is emptied.
            if (!tapped && driver.getElapsedSeconds() > resetAt + 0.9) {
                // One tap is enough, and it falls in the short gap between 0.9 s and the emptying
                // at about 1 s. If it were taken, a piece or record would be left over.
                tapped = true;
                tapItem(1);
            }
            driver.step();
        }
        EXPECT_EQ(framesWithNext, 0);
        EXPECT_EQ(framesTakingTaps, 0);
        EXPECT_TRUE(scene->isAddingFood()) << "once the stick is back";
        EXPECT_TRUE(pieces().empty());
        EXPECT_TRUE(stickItems().empty());
        // Clears away a dialog the interrupted refusal may have opened, so that it can't catch the
        // tap that follows.
        ExtensionScene::closeOpenDialog();

        addPiece(0);
        // Record and sprites must agree again; a leftover from the interrupted flight or refusal
        // would show as a difference or as more than one.
        EXPECT_EQ(stickItems().size(), pieces().size());
        EXPECT_EQ(stickItems().size(), 1u);
    }
}

}  // namespace
