// The barbecue choice: the kind buttons' drop, the kind stored once with the title move and the
// other kind leaving by the nearer side, the list that slides in, drags that choose nothing, and
// each choice's record and next scene, and the list's pictures loaded before it comes in.
#include "ChooseBarbecueTypeScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "ChoiceTestHelp.h"
#include "ExpandScrollView.h"
#include "ItemButton.h"
#include "engine/base/FrameProfile.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace choice_test;

namespace {

// The tests drive the scene through simulated frames and touches, and read the outcome from its
// node tree, the game data and the recorded sounds. They follow one path: the kind buttons land
// after 2 s, a tap stores a kind, the list is in place 2.5 s later, and a tap on an item records
// the food and changes the scene. The helpers look nodes up again on each call, so they follow the
// scene that is running. Game data and recorded sounds carry over between the rows of a test, so
// the rows set or clear what they compare.
class ChooseBarbecueTypeSceneTest : public GameSceneTest {
protected:
    ChooseBarbecueTypeScene* start()
    {
        ChooseBarbecueTypeScene* scene = runGameScene<ChooseBarbecueTypeScene>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    ui::Button* kindButton(int kind) const
    {
        auto* scene = findInScene<ChooseBarbecueTypeScene>();
        return scene->getUILayer()->getChildByName<ui::Button>("nametag" + std::to_string(kind));
    }
    // Chooses `kind` once the buttons have landed and waits until the list is in place.
    ChooseBarbecueTypeScene* chooseKind(int kind)
    {
        ChooseBarbecueTypeScene* scene = start();
        driver.advance(2.0f);
        driver.tap(centreOf(kindButton(kind)));
        // The list is in place 2.5 s after the tap, so this leaves a second to spare before items
        // are touched.
        driver.advance(3.5f);
        return scene;
    }
    // An item's picture is centred on the item's origin.
    static Vec2 pictureCentreOf(ItemButton* item) { return item->convertToWorldSpace(Vec2::ZERO); }
    // Tests index this list by item number; the drop test checks that entry i carries tag i.
    std::vector<ItemButton*> items() const
    {
        auto* scene = findInScene<ChooseBarbecueTypeScene>();
        return findAll<ItemButton>(scene->getItemList());
    }
    // Counts since the last audio->clear(), so a test that expects an exact number has to clear
    // what came before.
    std::size_t selectSounds() const
    {
        std::size_t plays = 0;
        for (const auto& call : audio->callsTo("playEffect")) plays += call.name == "sound/basic/select.mp3" ? 1 : 0;
        return plays;
    }
};

TEST_F(ChooseBarbecueTypeSceneTest, TheKindsDropInAndTheKindIsStoredOnceWhileTheOtherLeavesByTheNearerSide)
{
    struct Row {
        int kind;
        // The sign is the direction. With marinade chosen, the sausage button at x 770 leaves to
        // the right; with a visible width of 960 it ends at 1730. With sausage chosen, the
        // marinade button goes from 270 to -690.
        float otherLeavesBy;  // in screen widths
        const char* picture;
    };
    const Row rows[] = {{BBQ_MARINADE, 1, "content/make/bbq/marinade"}, {BBQ_SAUSAGE, -1, "content/make/bbq/sausage"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        director()->replaceScene(ChooseBarbecueTypeScene::scene());
        ASSERT_TRUE(stepUntilScene("ChooseBarbecueTypeScene"));
        auto* scene = findInScene<ChooseBarbecueTypeScene>();
        // The clock has already passed the frame in which the scene appeared, so entry is dated
        // one frame back.
        const double entered = driver.getElapsedSeconds() - kFrame;
        for (int kind : {0, 1}) {
            ui::Button* button = kindButton(kind);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getTag(), kind);
            // The picture number is offset from the kind: kind 0 shows nametag3.png and kind 1
            // nametag4.png, while the node names use the bare kind.
            EXPECT_TRUE(showsPicture(button->getNormalPicture(),
                                     "content/make/bbq/nametag" + std::to_string(kind + 3) + ".png"));
            EXPECT_FALSE(button->isEnabled());
        }
        // A tap while they drop does nothing.
        driver.advance(1.5f);
        driver.tap(centreOf(kindButton(row.kind)));
        EXPECT_EQ(scene->getItemList(), nullptr);
        ASSERT_TRUE(stepUntil([&] { return kindButton(1)->isEnabled(); }, 1.0f));
        EXPECT_NEAR(driver.getElapsedSeconds() - entered, 2.0, 2 * kFrame);
        EXPECT_EQ(kindButton(0)->getPosition(), Vec2(270, 360));
        EXPECT_EQ(kindButton(1)->getPosition(), Vec2(770, 360));

        // A touch released off the button chooses nothing.
        ui::Button* chosen = kindButton(row.kind);
        ui::Button* other = kindButton(1 - row.kind);
        // Pressed on the centre and let go 300 points above it. The zero sound count below covers
        // this touch and the early tap together.
        driver.drag({centreOf(chosen), centreOf(chosen) + Vec2(0, 300)});
        driver.step();
        EXPECT_EQ(selectSounds(), 0u);

        // Preset to the other kind, so the check after the tap passes only if the tap itself wrote
        // the value.
        GameDataManager::getInstance()->bbqType = 1 - row.kind;
        // Taken before the tap, because the tap starts this button's move.
        const Vec2 otherFrom = other->getPosition();
        driver.tap(centreOf(chosen));
        EXPECT_EQ(GameDataManager::getInstance()->bbqType, row.kind);
        EXPECT_EQ(selectSounds(), 1u);
        ParticleSystem* sparkle = findFirst<ParticleSystem>(chosen);
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->getPosition(), Vec2(190, 75));
        driver.tap(centreOf(other));
        EXPECT_EQ(GameDataManager::getInstance()->bbqType, row.kind) << "the kind is stored once";
        EXPECT_EQ(selectSounds(), 1u);

        driver.advance(1.0f);
        EXPECT_EQ(chosen->getPosition(), Vec2(280, 450));
        // The shift is measured from where the button stood, one whole screen width, so it ends
        // out of sight on any screen.
        EXPECT_EQ(other->getPosition(), otherFrom + Vec2(row.otherLeavesBy * visibleSize.width, 0));

        // The list is built off screen to the right and in place 2.5 s after the tap.
        ExpandScrollView* list = scene->getItemList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getParent(), scene->getContentLayer());
        EXPECT_EQ(list->getContentSize(), Size(visibleSize.width, 300));
        // The last item sits at 250 + 300 * 9 = 2950, which leaves 450 points up to the right
        // edge.
        EXPECT_EQ(list->getInnerContainerSize(), Size(3400, 300));
        EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
        EXPECT_EQ(list->getPosition(), Vec2(visibleSize.width, 100));
        // 1.0 s and 1.5 s make the 2.5 s after the tap.
        driver.advance(1.5f);
        EXPECT_EQ(list->getPosition(), Vec2(0, 100));

        std::vector<ItemButton*> meats = items();
        // Meats and plates are separate nodes; the loop pairs them by index and expects both at
        // the same point.
        std::vector<Sprite*> plates = findAll<Sprite>(
            list->getInnerContainer(), [](Sprite* s) { return showsPicture(s, "content/make/bbq/plate.png"); });
        ASSERT_EQ(meats.size(), 10u);
        ASSERT_EQ(plates.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const Vec2 at(250.0f + 300.0f * static_cast<float>(i), 110);
            EXPECT_EQ(meats[i]->getTag(), i);
            EXPECT_EQ(meats[i]->getPosition(), at);
            EXPECT_EQ(plates[i]->getPosition(), at);
            EXPECT_TRUE(showsPicture(findFirst<Sprite>(meats[i]), row.picture + std::to_string(i) + ".png"));
        }
        // The next row expects zero select sounds before its own tap.
        audio->clear();
    }
    EXPECT_TRUE(missingAssetLines().empty());
}

// The list comes in a second after the tap; its pictures load in the background meanwhile.
TEST_F(ChooseBarbecueTypeSceneTest, TheListBuildsFromPicturesLoadedSinceTheTap)
{
    ChooseBarbecueTypeScene* scene = start();
    driver.advance(2.0f);
    driver.tap(centreOf(kindButton(BBQ_SAUSAGE)));
    // Waits for the loads the tap started, so a decode counted from here on would come from
    // building the list.
    TextureCache::getInstance()->finishBackgroundLoads();
    FrameProfile& profile = *FrameProfile::getInstance();
    profile.setEnabled(true);
    const std::uint64_t before = profile.getCount(FrameWork::DECODE);
    // Runs past the moment, one second after the tap, when the list is built.
    driver.advance(1.1f);
    EXPECT_EQ(profile.getCount(FrameWork::DECODE), before);
    // Switched off before the ASSERT below, which would leave the test early on failure.
    profile.setEnabled(false);
    ASSERT_NE(scene->getItemList(), nullptr);
    EXPECT_EQ(items().size(), 10u);
}

TEST_F(ChooseBarbecueTypeSceneTest, ADragOverAnItemChoosesNothingEvenWhenItEndsOnIt)
{
    ChooseBarbecueTypeScene* scene = chooseKind(BBQ_SAUSAGE);
    ItemButton* item = items()[1];
    const Vec2 on = pictureCentreOf(item);
    driver.drag({on, on - Vec2(20, 0), on - Vec2(40, 0), on});
    // Guards the test itself: if the list had not followed the finger back, the release would miss
    // the item and prove nothing.
    ASSERT_NEAR(pictureCentreOf(item).distance(on), 0.0f, 10.0f) << "the drag ends on the item";
    driver.advance(1.0f);
    EXPECT_TRUE(GameDataManager::getInstance()->finishedFoods.empty());
    EXPECT_EQ(runningSceneName(), "ChooseBarbecueTypeScene");
    EXPECT_FALSE(scene->getItemList()->isScrolled());
}

TEST_F(ChooseBarbecueTypeSceneTest, AnItemRecordsTheWholeFoodAtOnceLeadsToItsStepAndAnotherTapBeforeTheChangeIsIgnored)
{
    struct Row {
        int kind;
        int item;
        int package;
        const char* code;
        const char* next;
    };
    // The code is the kind, a comma and the item: sausage 7 gives "1,7". The kind alone decides
    // the next scene, so a sausage goes to the roast under either package.
    const Row rows[] = {
        {BBQ_MARINADE, 0, PACKAGE_BBQ, "0,0", "SaltMeatScene"},
        {BBQ_MARINADE, 9, PACKAGE_BBQ, "0,9", "SaltMeatScene"},
        {BBQ_SAUSAGE, 7, PACKAGE_BBQ, "1,7", "RoastMeatScene"},
        {BBQ_SAUSAGE, 2, PACKAGE_SKEWER, "1,2", "RoastMeatScene"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        GameDataManager* data = GameDataManager::getInstance();
        *data = GameDataManager();
        // The assignment above has emptied finishedFoods, so each row can expect exactly one
        // record.
        data->packageIndex = row.package;
        // The row before ended in the middle of a transition; the next one needs a fresh director.
        director()->reset();
        ChooseBarbecueTypeScene* scene = chooseKind(row.kind);
        // Bring the item into view at x 550.
        scene->getItemList()->setInnerContainerPosition(Vec2(300.0f - 300.0f * static_cast<float>(row.item), 0));
        driver.step();
        // Drops the select sound of the kind tap, leaving the item's to be counted.
        audio->clear();
        // For item 7 the container stands at 300 - 2100 = -1800 and the item at 2350 inside it,
        // which gives 550 on screen.
        driver.touchDown(pictureCentreOf(items()[row.item]));
        driver.step();
        driver.touchUp(pictureCentreOf(items()[row.item]));
        // Another tap before the scene has changed (the change comes with the next frame).
        const Vec2 another = pictureCentreOf(items()[row.item == 9 ? 8 : row.item + 1]);
        // No frame runs between the two taps. The neighbour is at x 850, or at 250 for item 9,
        // whose neighbour has to be item 8.
        driver.touchDown(another);
        driver.touchUp(another);
        EXPECT_EQ(data->bbqIndex, row.item);
        ASSERT_EQ(data->finishedFoods.size(), 1u);
        EXPECT_EQ(data->finishedFoods[0].package, row.package);
        EXPECT_EQ(data->finishedFoods[0].items, std::vector<std::string>{row.code});
        EXPECT_EQ(selectSounds(), 1u);

        driver.step();
        // The new scene already counts as the running one while the transition is still going on.
        EXPECT_EQ(runningSceneName(), row.next);
        EXPECT_TRUE(director()->isInTransition());
    }
}

}  // namespace
