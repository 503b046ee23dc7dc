// The decoration scene: the default plate from the recorded foods on a 3:2 and a wide screen, where
// and into which layer each kind of item goes (with the random source at its extremes), the single
// rule, backgrounds, the item list's open / refill / close cycle under real taps, Reset, Next, the
// placement sparkles going away, items whose picture is missing, and the pictures of an opened list,
// a dialog and the ad screen decoded in the background.
#include "DecorateScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../GameSceneTest.h"
#include "AdsLoadingScene.h"
#include "DecTypeScrollView.h"
#include "DecorateManager.h"
#include "DecorateSceneDriving.h"
#include "DecorationUtil.h"
#include "Dialog.h"
#include "DrinkUtil.h"
#include "ExpandScrollView.h"
#include "FillMaterialModel.h"
#include "GameUILayoutLayer.h"
#include "ItemScrollView.h"
#include "SauceUtil.h"
#include "engine/base/FrameProfile.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/FakeRandom.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Matched in full by soundCount against the name of each recorded playEffect call, so a renamed
// sound file has to be changed here too or its counts drop to zero.
const char* const kSelectSound = "sound/basic/select.mp3";
const char* const kResetSound = "sound/basic/reset.mp3";
const char* const kNextSound = "sound/basic/next.mp3";

// The fixed numbers in these tests, such as a background centre of (480, 320) and a bar that
// starts 960 points to the left, hold for a 960 x 640 screen with no design offset.
class DecorateSceneTest : public DecorateSceneDriving<GameSceneTest> {};

// The tests whose positions depend on the screen run on a 3:2 screen and on a wide one, where the
// design area is centred 88 points in.
class DecorateSceneScreenTest : public DecorateSceneDriving<GameSceneTest>, public ::testing::WithParamInterface<Size> {
protected:
    // The screen size has to reach the base fixture through its constructor, because design() and
    // visibleSize depend on it before the first scene runs.
    DecorateSceneScreenTest() : DecorateSceneDriving<GameSceneTest>(GetParam()) {}
};

// The lambda turns the size into the test name's suffix, which must be unique and alphanumeric.
// Another size has to get a name of its own, as everything wider than 960 is called Wide.
INSTANTIATE_TEST_SUITE_P(Screens, DecorateSceneScreenTest, ::testing::Values(Size(960, 640), Size(1136, 640)),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return info.param.width > 960.0f ? std::string("Wide") : std::string("ThreeByTwo");
                         });

// Each row is a full plate built by start(): the first row runs the scene, later ones reset the
// plate model and replace the scene, so nothing is carried over between rows.
TEST_P(DecorateSceneScreenTest, TheRecordedFoodsLieOnTheDefaultPlate)
{
    struct Row {
        const char* name;
        std::vector<FoodData> foods;
        std::vector<Vec2> skewers;  // design points, in recording order
        std::vector<Vec2> meats;
    };
    // Skewers step by (+10, -20) from (400, 300). Meats share a width of 400 from x = 330, so the
    // step is 400 divided by the number of barbecue foods: two give 330 and 530, four give 330,
    // 430, 530 and 630. The mixed row has four foods but two barbecue ones, so its meat step is
    // 200, not 100.
    const std::vector<Row> rows = {
        {"no food", {}, {}, {}},
        {"one barbecue food", {barbecue("0,1")}, {}, {{330, 180}}},
        {"two", {barbecue("0,1"), barbecue("1,2")}, {}, {{330, 180}, {530, 180}}},
        {"three",
         {barbecue("0,1"), barbecue("1,2"), barbecue("1,3")},
         {},
         {{330, 180}, {330 + 400.0f / 3, 180}, {330 + 800.0f / 3, 180}}},
        {"four",
         {barbecue("0,1"), barbecue("1,2"), barbecue("1,3"), barbecue("0,4")},
         {},
         {{330, 180}, {430, 180}, {530, 180}, {630, 180}}},
        {"four skewers",
         {skewer({"0,1"}), skewer({"1,2", "2,3"}), skewer({"3,4"}), skewer({"0,5", "1,6", "2,7"})},
         {{400, 300}, {410, 280}, {420, 260}, {430, 240}},
         {}},
        {"mixed: barbecue foods do not move the skewers on",
         {barbecue("1,0"), skewer({"0,1", "1,1"}), barbecue("0,2"), skewer({"2,2"})},
         {{400, 300}, {410, 280}},
         {{330, 180}, {530, 180}}},
    };
    // Checked first because every expected position below goes through design(), which adds this
    // same offset. On the wide screen it is (1136 - 960) / 2 = 88, and a wrong offset would shift
    // expectation and result alike.
    EXPECT_EQ(TiskVisibleRect::getDesignOffset(), Vec2(GetParam().width > 960.0f ? 88.0f : 0.0f, 0.0f));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start(row.foods);
        ASSERT_NE(findInScene<DecorateScene>(), nullptr);

        // The foods: skewers (z 0) first, then the meat (z 1), each in recording order.
        const std::vector<Node*>& foods = layer(LAYER_EATABLE)->getChildren();
        // Must stop the test on a mismatch: the loops below index foods by the row's own counts
        // and would otherwise read past the end.
        ASSERT_EQ(foods.size(), row.skewers.size() + row.meats.size());
        for (std::size_t i = 0; i < row.skewers.size(); ++i) {
            EXPECT_EQ(foods[i]->getPosition(), design(row.skewers[i].x, row.skewers[i].y)) << "skewer " << i;
            EXPECT_EQ(foods[i]->getLocalZOrder(), 0);
            EXPECT_FLOAT_EQ(foods[i]->getScale(), 0.6f);
            EXPECT_FLOAT_EQ(foods[i]->getRotation(), -10.0f);
            EXPECT_GT(foods[i]->getChildrenCount(), 0u);  // the pieces on the stick
        }
        for (std::size_t i = 0; i < row.meats.size(); ++i) {
            Node* meat = foods[row.skewers.size() + i];
            // A tolerance is used for x because thirds of 400 have no exact float value, as in the
            // row of three. The y values are whole numbers and are compared exactly.
            EXPECT_NEAR(meat->getPosition().x, design(row.meats[i].x, 0).x, 1e-3) << "meat " << i;
            EXPECT_EQ(meat->getPosition().y, design(0, row.meats[i].y).y);
            EXPECT_EQ(meat->getLocalZOrder(), 1);
            EXPECT_FLOAT_EQ(meat->getScale(), 0.7f);
        }

        // Under them the dish and the plate (z 0), then a bare stick (z 1) under each skewer.
        const std::vector<Node*>& under = layer(LAYER_UNEATABLE)->getChildren();
        // With no food this is 2, the dish and the plate alone; four skewers make it 6. Barbecue
        // foods add nothing to this layer.
        ASSERT_EQ(under.size(), 2 + row.skewers.size());
        EXPECT_EQ(under[0]->getPosition(), design(600, 410));
        EXPECT_FLOAT_EQ(under[0]->getScale(), 1.0f);  // popped up by now
        EXPECT_EQ(under[1]->getPosition(), design(480, 180));
        for (std::size_t i = 0; i < row.skewers.size(); ++i) {
            // The stick has the position, scale and rotation of its skewer in the eatable layer,
            // so the two line up. It differs by having no children, as the pieces belong to the
            // skewer above.
            Node* stick = under[2 + i];
            EXPECT_EQ(stick->getPosition(), design(row.skewers[i].x, row.skewers[i].y));
            EXPECT_EQ(stick->getChildrenCount(), 0u);
            EXPECT_FLOAT_EQ(stick->getScale(), 0.6f);
            EXPECT_FLOAT_EQ(stick->getRotation(), -10.0f);
        }
        EXPECT_EQ(layer(LAYER_FOOD_FRONT)->getChildrenCount(), 0u);
    }
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

// Places every row's item in one scene, so the items pile up. Counts are therefore compared with
// those taken just before each placement, and the placed node is read as the last child of its
// layer.
TEST_P(DecorateSceneScreenTest, EachKindOfItemGoesToItsLayerAndPlace)
{
    // Tells which class the placed node must have, and so which of the three branches at the end
    // of the loop inspects it.
    enum Holder { SPRITE, DRAG_HOLDER, MODEL };
    struct Row {
        const char* type;
        int item;
        // The raw numbers handed out, x first and then y. Their count is also the number of draws
        // expected, so an empty list means the placement must draw none.
        std::vector<uint32_t> random;
        int kind;
        Vec2 at;  // design point; the middle of the screen for a bowl
        int zOrder;
        Holder holder;
    };
    constexpr uint32_t kMax = 0xffffffffu;  // 45 steps of x, and never negative
    // The points follow x = 300 + 10 * (first % 50) and y = 200 + 10 * (second % n), where n is 30
    // for glasses and 40 for the front layers. With kMax, 4294967295 % 50 is 45 and % 30 is 15,
    // giving (750, 350) for a glass. The fruit's 50 and 40 both wrap to 0 and give (300, 200).
    const Row rows[] = {
        {"drink", 3, {0, 0}, LAYER_DRINKS, {300, 200}, 1, DRAG_HOLDER},
        {"drink", 4, {49, 29}, LAYER_DRINKS, {790, 490}, 1, DRAG_HOLDER},
        {"drink", 5, {kMax, kMax}, LAYER_DRINKS, {750, 350}, 1, DRAG_HOLDER},
        {"sauce", 1, {0, 0}, LAYER_SAUCES, {300, 200}, 1, DRAG_HOLDER},
        {"sauce", 2, {49, 19}, LAYER_SAUCES, {790, 390}, 1, DRAG_HOLDER},
        // Zoomable or rotatable: the model; edible ones go to kind 8, the others to kind 7.
        {"fruit", 2, {50, 40}, LAYER_EATABLE_FRONT, {300, 200}, 1, MODEL},
        {"flower", 1, {49, 39}, LAYER_UNEATABLE_FRONT, {790, 590}, 1, MODEL},
        {"flag", 1, {10, 5}, LAYER_UNEATABLE_FRONT, {400, 250}, 1, MODEL},
        // Neither: a plain picture in a holder that only drags.
        {"salad", 3, {1, 1}, LAYER_EATABLE_FRONT, {310, 210}, 1, DRAG_HOLDER},
        {"cutlery", 0, {kMax, 39}, LAYER_UNEATABLE_FRONT, {750, 590}, 1, DRAG_HOLDER},
        // Fixed places, no random numbers drawn.
        {"bowl", 2, {}, LAYER_UNEATABLE, {}, 0, SPRITE},
        {"plate", 4, {}, LAYER_FOOD_FRONT, {500, 190}, 0, SPRITE},
    };
    // Started without foods, so the uneatable layer holds just the dish and the plate, both at z
    // 0, and the bowl added at z 0 comes last.
    DecorateScene* scene = start();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + std::to_string(row.item));
        std::size_t before = layer(row.kind)->getChildrenCount();
        std::size_t sparklesBefore = sparkles(scene).size();
        // Rows that should draw nothing still get one number to offer, so a stray draw shows up as
        // a count of 1 against an expected 0.
        FakeRandom random(row.random.empty() ? std::vector<uint32_t>{7} : row.random);
        place(scene, row.type, row.item);
        // Also shows that the sparkle takes no numbers from this source, since it is created
        // during the same placement.
        EXPECT_EQ(random.drawn(), row.random.size());

        ASSERT_EQ(layer(row.kind)->getChildrenCount(), before + 1);
        Node* placed = layer(row.kind)->getChildren().back();
        // The bowl is centred on the visible screen without the design offset: (480, 320) on the
        // 3:2 screen and (568, 320) on the wide one.
        const Vec2 at = std::string(row.type) == "bowl" ? Vec2(visibleSize.width, visibleSize.height) / 2.0f
                                                        : design(row.at.x, row.at.y);
        EXPECT_EQ(placed->getPosition(), at);
        EXPECT_EQ(placed->getLocalZOrder(), row.zOrder);
        ASSERT_EQ(sparkles(scene).size(), sparklesBefore + 1);
        EXPECT_EQ(sparkles(scene).back()->getPosition(), at);

        const std::string picture =
            std::string("content/category/") + row.type + "/" + row.type + std::to_string(row.item) + ".png";
        // The cache hands back one texture object per path, so comparing pointers below tells
        // whether the placed node shows exactly this picture.
        Texture2D* texture = TextureCache::getInstance()->addImage(picture);
        if (row.holder == SPRITE) {
            auto* sprite = dynamic_cast<Sprite*>(placed);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getTexture(), texture);
        } else if (row.holder == MODEL) {
            auto* model = dynamic_cast<FillMaterialModel*>(placed);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->getResourceName(), picture);
            EXPECT_EQ(model->getFrameSize(), FillMaterialModel::kFrameSide);
            EXPECT_EQ(model->getMoveLimitRect(), Rect(160, 0, visibleSize.width - 160, visibleSize.height));
        } else {
            auto* holder = dynamic_cast<DecorationUtil*>(placed);
            ASSERT_NE(holder, nullptr);
            EXPECT_TRUE(holder->isIgnoreTip());
            EXPECT_FALSE(holder->isFrameVisible());
            // Starts 90 points higher than the model's limit above. On a 960 x 640 screen the
            // values are 160, 90, 800 and 550, against 160, 0, 800 and 640 for a model.
            EXPECT_EQ(holder->getMoveLimitRect(), Rect(160, 90, visibleSize.width - 160, visibleSize.height - 90));
            // The decoration is the holder's one child besides its frame, handle and close button.
            Node* inner = nullptr;
            // The holder's own three parts are skipped by pointer, which leaves the decoration
            // without relying on the order of the children.
            for (Node* child : holder->getChildren()) {
                if (child != holder->getFrame() && child != holder->getZoomHandle() &&
                    child != holder->getCloseButton()) {
                    inner = child;
                }
            }
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(inner->getPosition(), Vec2::ZERO);
            const Size frame = holder->getFrame()->getContentSize();
            if (row.kind == LAYER_DRINKS) {
                auto* glass = dynamic_cast<DrinkUtil*>(inner);
                ASSERT_NE(glass, nullptr);
                EXPECT_EQ(glass->getName(), "drink");
                EXPECT_FALSE(glass->isDrinkable());
                EXPECT_EQ(glass->getLiquid()->getTexture(), texture);
                EXPECT_EQ(frame, glass->getContentSize());
            } else if (row.kind == LAYER_SAUCES) {
                auto* cup = dynamic_cast<SauceUtil*>(inner);
                ASSERT_NE(cup, nullptr);
                EXPECT_EQ(cup->getName(), "sauce");
                EXPECT_EQ(cup->getSauceSprite()->getTexture(), texture);
                EXPECT_EQ(frame, Size(130, 130));  // the cup is 130 x 90; frames are at least 130 high
            } else {
                auto* sprite = dynamic_cast<Sprite*>(inner);
                ASSERT_NE(sprite, nullptr);
                EXPECT_EQ(sprite->getTexture(), texture);
                // A plain picture's frame is 50 larger than the picture in each direction, unlike
                // a glass, whose frame has the glass's own size.
                EXPECT_EQ(frame, sprite->getContentSize() + Size(50, 50));
            }
        }
    }
    // The plate model keeps the holders of glasses and cups for the share screen.
    EXPECT_EQ(DecorateManager::getInstance()->getDrinkHolders().size(), 3u);
    // Two sauce rows were placed, as three drink rows were for the count above. No later row may
    // remove an earlier holder, so changing the rows changes these numbers.
    EXPECT_EQ(DecorateManager::getInstance()->getSauceHolders().size(), 2u);
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

// Two different items of one category are placed on a new plate for every row. A single category
// ends with one node more than before, the others with two.
TEST_F(DecorateSceneTest, ASingleCategoryReplacesItsItemAndTheOthersAddUp)
{
    struct Row {
        const char* type;
        int kind;
        std::size_t left;  // after two items
    };
    // For the bowl, the layer already holds the dish and the plate, so the count goes 2, 3, 3. Two
    // sauces go 0, 1, 2.
    const Row rows[] = {
        {"cutlery", LAYER_UNEATABLE_FRONT, 1}, {"bowl", LAYER_UNEATABLE, 1}, {"plate", LAYER_FOOD_FRONT, 1},
        {"flower", LAYER_UNEATABLE_FRONT, 2},  {"sauce", LAYER_SAUCES, 2},   {"drink", LAYER_DRINKS, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        DecorateScene* scene = start();
        const std::size_t before = layer(row.kind)->getChildrenCount();
        place(scene, row.type, 1);
        place(scene, row.type, 2);
        ASSERT_EQ(layer(row.kind)->getChildrenCount(), before + row.left);
        Node* last = layer(row.kind)->getChildren().back();
        // In a single category the surviving node carries its type as its name. The name read here
        // is the holder's, not that of a glass or cup inside it.
        EXPECT_EQ(last->getName(), row.left == 1 ? row.type : "");
    }
    // Both glasses go to the share screen.
    EXPECT_EQ(DecorateManager::getInstance()->getDrinkHolders().size(), 2u);
}

// A background swaps the texture of the scene's existing sprite instead of adding a node, so all
// layer counts, the sparkles and the random source must stay untouched.
TEST_F(DecorateSceneTest, ABackgroundItemChangesThePictureAndNothingElse)
{
    DecorateScene* scene = start({barbecue("0,1")});
    TextureCache* cache = TextureCache::getInstance();
    EXPECT_EQ(scene->getBackground()->getTexture(), cache->addImage("content/decoration/dec_bg.jpg"));
    std::vector<std::size_t> counts;
    for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) {
        counts.push_back(layer(kind) ? layer(kind)->getChildrenCount() : 0);
    }
    // Two numbers are on offer, as many as a movable item would take, so taking the movable path
    // by mistake would be seen in drawn().
    FakeRandom random({1, 2});
    place(scene, "bg", 3);

    EXPECT_EQ(scene->getBackground()->getTexture(), cache->addImage("content/category/bg/bg3.jpg"));
    EXPECT_EQ(scene->getBackground()->getPosition(), Vec2(480, 320));
    for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) {
        EXPECT_EQ(layer(kind) ? layer(kind)->getChildrenCount() : 0, counts[static_cast<std::size_t>(kind)]) << kind;
    }
    EXPECT_TRUE(sparkles(scene).empty());
    EXPECT_EQ(random.drawn(), 0u);
}

TEST_F(DecorateSceneTest, TheBarSlidesInAndTheSceneShowsNextAndReset)
{
    // Run directly instead of through start(), which would advance 1.6 seconds and hide the bar's
    // starting place.
    runGameScene<DecorateScene>();
    DecorateScene* scene = findInScene<DecorateScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(runningSceneName(), "DecorateScene");
    EXPECT_EQ(scene->getStepCode(), NEXT_SHARE);
    DecTypeScrollView* bar = scene->getTypeBar();
    EXPECT_EQ(bar->getParent(), scene->getUILayer());
    EXPECT_EQ(bar->getLocalZOrder(), 10);
    EXPECT_EQ(bar->getDirection(), DecTypeScrollView::VERTICAL);
    // One screen width to the left of its resting place: 5 - 960 = -955. After 1.6 seconds the
    // slide must have ended exactly at 5.
    EXPECT_EQ(bar->getPosition(), Vec2(5 - 960, 45));
    EXPECT_EQ(bar->getRecords().size(), ConfigManager::getInstance()->getDecorateType("common").size());
    EXPECT_EQ(scene->getItemList(), nullptr);
    EXPECT_EQ(scene->getCurTypeName(), "");
    driver.advance(1.6f);
    EXPECT_EQ(bar->getPosition(), Vec2(5, 45));
    for (int tag : {TAG_NEXT, TAG_RESET}) {
        Node* button = scene->getUILayout()->getButton(tag);
        ASSERT_NE(button, nullptr) << tag;
        EXPECT_TRUE(button->isVisible()) << tag;
    }
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

TEST_F(DecorateSceneTest, NextHandsTheShareStepToTheDispatcher)
{
    DecorateScene* scene = start({barbecue("0,1")});
    // Drops the calls recorded while the scene started, so the count below covers just this press.
    audio->clear();
    pressButton(scene, TAG_NEXT);
    EXPECT_EQ(GameUIEvent::getInstance()->stepCode, NEXT_SHARE);
    EXPECT_EQ(soundCount(kNextSound), 1u);
    // The plate stays attached to this scene for the share screen.
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), scene->getContentLayer());
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(DecorateSceneTest, TheItemListOpensRefillsClosesAndIsKeptByASelectionDuringItsSlideOut)
{
    DecorateScene* scene = start();
    Layer* ui = scene->getUILayer();
    // Cell tags are the item numbers, which tapItem uses to find a cell. They are sorted because
    // the order of the children does not matter here. Numbers need not begin at 0: the flag list
    // runs from 1 to 6.
    auto cellTags = [&] {
        std::vector<int> tags;
        for (Node* cell : scene->getItemList()->getScrollView()->getInnerContainer()->getChildren()) {
            tags.push_back(cell->getTag());
        }
        std::sort(tags.begin(), tags.end());
        return tags;
    };

    // Select: a new list under the bar, coming out from 5 points to 105.
    tapCategory(scene, "drink");
    // Kept to compare by pointer later: a switch of category must refill this very object, while
    // selecting after a completed close makes a new one.
    ItemScrollView* list = scene->getItemList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(scene->getCurTypeName(), "drink");
    EXPECT_EQ(list->getParent(), ui);
    EXPECT_EQ(list->getLocalZOrder(), 0);
    EXPECT_EQ(list->decorateData.decTypeName, "drink");
    EXPECT_EQ(list->iconPrefix, "content/category/icon/drink/icon_drink");
    EXPECT_EQ(list->cellFrameImage, "");
    EXPECT_EQ(cellTags(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(static_cast<bool>(list->okCallback));
    // The tap itself has run some frames, so the exact position is unknown; it is enough that the
    // list has not yet arrived at 105.
    EXPECT_LT(list->getPositionX(), 105.0f);
    driver.advance(1.0f);
    EXPECT_EQ(list->getPosition(), Vec2(105, 80));
    EXPECT_EQ(soundCount(kSelectSound), 1u);

    // An item tapped in the list goes on the plate.
    tapItem(scene, 2);
    EXPECT_EQ(layer(LAYER_DRINKS)->getChildrenCount(), 1u);
    EXPECT_EQ(soundCount(kSelectSound), 2u);

    // Switch: the same list refilled, sliding out again from 5.
    tapCategory(scene, "flag");
    EXPECT_EQ(scene->getItemList(), list);
    EXPECT_EQ(list->decorateData.decTypeName, "flag");
    EXPECT_EQ(cellTags(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The list was at 105 before the tap, so a value under 20 proves that it jumped back and began
    // a new slide.
    EXPECT_LT(list->getPositionX(), 20.0f);
    driver.advance(1.0f);
    EXPECT_EQ(list->getPosition(), Vec2(105, 80));

    // Deselect: it slides back under the bar and goes.
    tapCategory(scene, "flag");
    EXPECT_EQ(scene->getItemList(), list);
    // Checked on both sides of the end: the list is still there after 0.25 seconds and gone after
    // 0.55.
    driver.advance(0.25f);
    EXPECT_EQ(scene->getItemList(), list);
    driver.advance(0.3f);
    EXPECT_EQ(scene->getItemList(), nullptr);
    EXPECT_TRUE(findAll<ItemScrollView>(ui).empty());

    // Select again: a new list. Deselect, and reselect during the slide-out: the list is kept.
    tapCategory(scene, "bowl");
    ItemScrollView* second = scene->getItemList();
    ASSERT_NE(second, nullptr);
    driver.advance(1.0f);
    tapCategory(scene, "bowl");
    driver.advance(0.25f);
    tapCategory(scene, "bowl");
    EXPECT_EQ(scene->getItemList(), second);
    // Far longer than the slide-out of about half a second, so a removal left over from the
    // deselection would have taken the list away by now.
    driver.advance(2.0f);
    EXPECT_EQ(scene->getItemList(), second);
    EXPECT_EQ(second->getParent(), ui);
    EXPECT_EQ(second->getPosition(), Vec2(105, 80));
    EXPECT_EQ(findAll<ItemScrollView>(ui).size(), 1u);
    // One sound for each of the seven taps: drink, item 2, flag twice and bowl three times.
    // Deselecting taps count as well.
    EXPECT_EQ(soundCount(kSelectSound), 7u);
}

// Fills the plate through the scene's hooks, answers the question once with no and once with yes,
// and then checks what belongs to the plate (rebuilt) against what belongs to the scene (kept).
TEST_F(DecorateSceneTest, ResetAsksThenRebuildsThePlateKeepingTheBackgroundAndTheOpenList)
{
    DecorateScene* scene = start({skewer({"0,1"}), barbecue("1,2")});
    place(scene, "bg", 2);
    place(scene, "fruit", 1);
    place(scene, "drink", 1);
    place(scene, "plate", 1);
    // Open without a tap on the bar, because place() first chooses the category through the
    // scene's hook. The last category chosen is the plate.
    ItemScrollView* list = scene->getItemList();
    ASSERT_NE(list, nullptr);
    Sprite* background = scene->getBackground();
    Texture2D* chosen = background->getTexture();

    // No leaves everything as it was.
    pressButton(scene, TAG_RESET);
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogSize(), Size(651, 456));
    EXPECT_EQ(dialog->getDialogType(), DIALOG_YES_NO);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to reset your food?");
    EXPECT_EQ(dialog->getPosition(), director()->getVisibleOrigin());
    // Closing by dismiss() is the answer that changes nothing: the fruit stays and no reset sound
    // is played.
    dialog->dismiss();
    driver.step();
    EXPECT_EQ(layer(LAYER_EATABLE_FRONT)->getChildrenCount(), 1u);
    EXPECT_EQ(soundCount(kResetSound), 0u);

    // Yes: the default plate again, decorations gone, background and list kept.
    pressButton(scene, TAG_RESET);
    ASSERT_NE(openDialog(), nullptr);
    // Here onBack() is the confirming answer, whatever its name suggests; the reset is complete
    // when it returns, as no frame is run before the checks.
    openDialog()->onBack();
    EXPECT_EQ(soundCount(kResetSound), 1u);
    for (int kind : {LAYER_FOOD_FRONT, LAYER_UNEATABLE_FRONT, LAYER_EATABLE_FRONT, LAYER_DRINKS, LAYER_SAUCES}) {
        EXPECT_EQ(layer(kind)->getChildrenCount(), 0u) << kind;
    }
    // One skewer and one meat from the two recorded foods.
    EXPECT_EQ(layer(LAYER_EATABLE)->getChildrenCount(), 2u);
    // The dish, the plate and one bare stick under the single skewer.
    EXPECT_EQ(layer(LAYER_UNEATABLE)->getChildrenCount(), 3u);
    // The model's list of holders has to be emptied along with the layers, or it would still hold
    // glasses that are no longer on the plate.
    EXPECT_TRUE(DecorateManager::getInstance()->getDrinkHolders().empty());
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), scene->getContentLayer());
    EXPECT_EQ(background->getTexture(), chosen);
    EXPECT_EQ(scene->getItemList(), list);
    EXPECT_EQ(scene->getTypeBar()->getSelectedIcon(), nullptr);

    // Next takes no press for a second.
    auto* next = dynamic_cast<ui::Button*>(scene->getUILayout()->getButton(TAG_NEXT));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isEnabled());
    // The pause is bracketed: still disabled at 0.95 seconds, and enabled after another 0.1, which
    // passes the full second. The press in between must have no effect.
    driver.advance(0.95f);
    EXPECT_FALSE(next->isEnabled());
    pressButton(scene, TAG_NEXT);
    EXPECT_EQ(soundCount(kNextSound), 0u);
    driver.advance(0.1f);
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(DecorateSceneTest, ASecondResetRestartsTheNextPause)
{
    DecorateScene* scene = start();
    auto* next = dynamic_cast<ui::Button*>(scene->getUILayout()->getButton(TAG_NEXT));
    ASSERT_NE(next, nullptr);
    // The assertion inside returns from the lambda alone, so the test itself goes on after a
    // failure there.
    auto resetNow = [&] {
        pressButton(scene, TAG_RESET);
        ASSERT_NE(openDialog(), nullptr);
        openDialog()->onBack();
    };
    // In seconds from the first reset: the second comes at 0.6, and at 1.2 the first pause would
    // be over but Next must still be off. At 1.7 the second pause, ending at 1.6, is over too.
    resetNow();
    driver.advance(0.6f);
    resetNow();
    driver.advance(0.6f);
    EXPECT_FALSE(next->isEnabled());
    driver.advance(0.5f);
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(DecorateSceneTest, EachPlacementSparkleGoesOnceItHasPlayed)
{
    DecorateScene* scene = start();
    for (int item = 0; item < 5; ++item) place(scene, "flower", item);
    EXPECT_EQ(sparkles(scene).size(), 5u);
    // Each emits for 0.3 s and its sparks live at most 1.1 s.
    driver.advance(1.5f);
    // The longest life is 0.3 + 1.1 = 1.4 seconds, so all five are gone after 1.5. The single one
    // below is also checked at 0.5 seconds, to show that it is not removed early.
    EXPECT_TRUE(sparkles(scene).empty());
    place(scene, "sauce", 1);
    driver.advance(0.5f);
    EXPECT_EQ(sparkles(scene).size(), 1u);
    driver.advance(1.0f);
    EXPECT_TRUE(sparkles(scene).empty());
}

TEST_F(DecorateSceneTest, AnItemWithoutAPictureIsLoggedAndPlacedNowhere)
{
    struct Row {
        const char* type;
        const char* picture;
    };
    // Covers every way of placing: glass, cup, model, plain picture in a holder, the two fixed
    // places, the background with its jpg path, and a category that does not exist.
    const Row rows[] = {
        {"drink", "content/category/drink/drink99.png"}, {"sauce", "content/category/sauce/sauce99.png"},
        {"fruit", "content/category/fruit/fruit99.png"}, {"salad", "content/category/salad/salad99.png"},
        {"bowl", "content/category/bowl/bowl99.png"},    {"plate", "content/category/plate/plate99.png"},
        {"bg", "content/category/bg/bg99.jpg"},          {"nothing", "content/category/nothing/nothing99.png"},
    };
    DecorateScene* scene = start({barbecue("0,1")});
    Texture2D* background = scene->getBackground()->getTexture();
    std::vector<std::size_t> counts;
    for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) counts.push_back(layer(kind)->getChildrenCount());

    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        FakeRandom random({3, 4});
        place(scene, row.type, 99);
        const std::vector<std::string>& lines = driver.log().lines();
        // The log keeps growing from row to row, but each row's path is its own, so a line from an
        // earlier row cannot satisfy this search.
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            std::string("decorate: no picture ") + row.picture + ", the item is not placed"),
                  lines.end());
        // The picture is looked for before a position is drawn, so a missing one leaves the random
        // sequence where it was.
        EXPECT_EQ(random.drawn(), 0u);
    }
    for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) {
        EXPECT_EQ(layer(kind)->getChildrenCount(), counts[static_cast<std::size_t>(kind)]) << kind;
    }
    EXPECT_TRUE(sparkles(scene).empty());
    EXPECT_EQ(scene->getBackground()->getTexture(), background);
    EXPECT_TRUE(DecorateManager::getInstance()->getDrinkHolders().empty());

    // The scene goes on: a good item afterwards is placed.
    place(scene, "drink", 1);
    EXPECT_EQ(layer(LAYER_DRINKS)->getChildrenCount(), 1u);
}

TEST_F(DecorateSceneTest, AnOpenedListsPicturesDecodeInTheBackgroundSoATapDecodesNone)
{
    DecorateScene* scene = start();
    TextureCache* cache = TextureCache::getInstance();
    // Completes what the scene itself has queued, so that the loads awaited further down are those
    // of the list just chosen.
    cache->finishBackgroundLoads();
    for (const char* icon : {"content/category/icon/bg/icon_bg5.png", "content/category/icon/fruit/icon_fruit0.png"}) {
        EXPECT_NE(cache->getTextureForKey(icon), nullptr) << "every list's icons, once the scene is in: " << icon;
    }
    struct Row {
        const char* type;
        int item;
        const char* picture;
    };
    const Row rows[] = {
        {"plate", 4, "content/category/plate/plate4.png"},
        {"bg", 2, "content/category/bg/bg2.jpg"},
        {"fruit", 7, "content/category/fruit/fruit7.png"},
    };
    // The sparkle's picture and the holders' frames are not the list's.
    place(scene, "flower", 0);
    // Placing one of each now gets the pictures they share with later items decoded before
    // anything is counted.
    place(scene, "drink", 0);

    FrameProfile& profile = *FrameProfile::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Makes sure the picture is not there yet; otherwise the check after choose() would prove
        // nothing.
        EXPECT_EQ(cache->getTextureForKey(row.picture), nullptr);
        choose(scene, row.type);
        cache->finishBackgroundLoads();
        Texture2D* decoded = cache->getTextureForKey(row.picture);
        ASSERT_NE(decoded, nullptr) << "decoded before any tap";

        profile.setEnabled(true);
        const std::uint64_t before = profile.getCount(FrameWork::DECODE);
        // Calls the hook directly, since place() would choose the category again and bring that
        // work into the count.
        scene->onDecorationCallback(row.item, ConfigManager::getInstance()->getDecorateFile(row.type));
        EXPECT_EQ(profile.getCount(FrameWork::DECODE), before) << "the tap decodes nothing";
        profile.setEnabled(false);
        // The same object as before the tap, so the decoded picture was used and not replaced.
        EXPECT_EQ(cache->addImage(row.picture), decoded);
    }
    EXPECT_EQ(scene->getBackground()->getTexture(), cache->getTextureForKey("content/category/bg/bg2.jpg"));
    EXPECT_EQ(layer(LAYER_FOOD_FRONT)->getChildrenCount(), 1u) << "the plate";
}

// What a tap opens over the scene is loaded in the background once the scene is in: the reset
// question's dialog, and at Next the ad screen (kept through Next's dropping of unused pictures).
TEST_F(DecorateSceneTest, TheDialogAndTheAdScreenATapOpensDecodeNothing)
{
    DecorateScene* scene = start({barbecue("0,1")});
    TextureCache::getInstance()->finishBackgroundLoads();
    FrameProfile& profile = *FrameProfile::getInstance();
    profile.setEnabled(true);
    // Taken once and compared twice, so the second check covers the dialog and the ad screen
    // together.
    const std::uint64_t before = profile.getCount(FrameWork::DECODE);
    pressButton(scene, TAG_RESET);
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(profile.getCount(FrameWork::DECODE), before) << "the dialog";
    ExtensionScene::closeOpenDialog();
    pressButton(scene, TAG_NEXT);
    EXPECT_EQ(profile.getCount(FrameWork::DECODE), before) << "the ad screen";
    profile.setEnabled(false);
    EXPECT_NE(findInScene<AdsLoadingScene>(), nullptr);
}

TEST_F(DecorateSceneTest, AListLeftWhileItsPicturesDecodeLeavesNothingBehind)
{
    DecorateScene* scene = start();
    TextureCache* cache = TextureCache::getInstance();
    cache->finishBackgroundLoads();
    // Queues the list's pictures; their loads are deliberately not finished here, so they are
    // still pending when the scene is replaced.
    choose(scene, "bg");
    // The scene goes while its pictures decode, and the dispatcher drops what nobody uses.
    director()->replaceScene(Scene::create());
    driver.step();
    driver.step();
    // This order matters: unused textures are dropped first and the pending loads finished
    // afterwards, so a load that ends late must not put its picture back into the cache.
    cache->removeUnusedTextures();
    cache->finishBackgroundLoads();
    for (int item = 0; item < 6; ++item) {
        EXPECT_EQ(cache->getTextureForKey("content/category/bg/bg" + std::to_string(item) + ".jpg"), nullptr) << item;
    }
    // Gives anything still scheduled by the old scene time to run before the log is checked for
    // missing pictures.
    driver.advance(0.5f);
    EXPECT_TRUE(missingAssetLines().empty());
}

}  // namespace
