// The item list under injected touches: where the cells stand and which icons they show, which
// touches report an item (not a scroll, not a cell scrolled out of sight), that a refill leaves no
// cell of the former category, and the table mode's rows.
#include "ItemScrollView.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

#include "ExpandScrollView.h"
#include "ItemCell.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {

const Size kGameSize(180.0f, 490.0f);
// Away from the origin, so a test that mixed up list and world coordinates would miss its cells.
const Vec2 kListAt(105.0f, 80.0f);
// Every item icon is 130 x 110.
const Size kIconSize(130.0f, 110.0f);

// The list appends the item number and ".png" to this, so "drink" and item 3 give
// "content/category/icon/drink/icon_drink3.png".
std::string iconPrefix(const std::string& type)
{
    return "content/category/icon/" + type + "/icon_" + type;
}

DecorateConfigData category(const std::string& type, int beginIndex, int totalCount)
{
    DecorateConfigData data;
    data.decTypeName = type;
    data.beginIndex = beginIndex;
    data.totalCount = totalCount;
    data.single = false;
    return data;
}

// A flat record of what itemCallback passed on: the item number and the category it was reported
// with. The defaulted comparison lets a test compare whole vectors of reports in one check.
struct Report {
    int item;
    std::string type;
    int beginIndex;
    int totalCount;
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Report; it makes a failed comparison readable.
void PrintTo(const Report& r, std::ostream* os)
{
    *os << "(" << r.item << "," << r.type << "," << r.beginIndex << "," << r.totalCount << ")";
}

// Puts lists on a running scene and gathers their item reports in one vector, shared by every list
// a test adds. Tests with several cases clear it between them.
class ItemScrollViewTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
    }

    ItemScrollView* addList(const Size& size = kGameSize, bool tableMode = false)
    {
        ItemScrollView* list = ItemScrollView::createWithSize(size, tableMode);
        // Captures the fixture, so a list's taps end up in `reports` until a test replaces or
        // clears the callback.
        list->itemCallback = [this](int item, DecorateConfigData data) {
            reports.push_back({item, data.decTypeName, data.beginIndex, data.totalCount});
        };
        list->setPosition(kListAt);
        scene->addChild(list);
        return list;
    }
    // The order matters: reloadData builds the cells from the record and the icon prefix, so both
    // must be set before it is called.
    static void fill(ItemScrollView* list, const std::string& type, int beginIndex, int totalCount)
    {
        list->decorateData = category(type, beginIndex, totalCount);
        list->iconPrefix = iconPrefix(type);
        list->reloadData();
    }

    // The cells in the order they were made: the last item first.
    static std::vector<ItemCell*> cellsOf(ItemScrollView* list)
    {
        std::vector<ItemCell*> cells;
        for (Node* child : list->getScrollView()->getInnerContainer()->getChildren()) {
            // A child that is not an ItemCell turns up as null instead of being skipped, so the
            // vector's size still counts all children of the container.
            cells.push_back(dynamic_cast<ItemCell*>(child));
        }
        return cells;
    }
    // Cells carry their item number as tag, counted from the category's beginIndex and not from
    // zero. The result is null if the list has no such item.
    static ItemCell* cellOfItem(ItemScrollView* list, int item)
    {
        return dynamic_cast<ItemCell*>(list->getScrollView()->getInnerContainer()->getChildByTag(item));
    }
    // A node's position is given in its parent's space, so it is the parent that converts it. The
    // result follows the container as it scrolls.
    static Vec2 centreOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    static bool shows(ItemCell* cell, const std::string& picture)
    {
        // The cache hands out one texture per path, so comparing pointers tells whether two
        // pictures come from the same file.
        return cell->getIconButton()->getNormalPicture()->getTexture() ==
               TextureCache::getInstance()->addImage(picture);
    }

    Scene* scene = nullptr;
    std::vector<Report> reports;
};

TEST_F(ItemScrollViewTest, CellsStackBottomUpFromTheLastItemWithTheirIcons)
{
    struct Case {
        const char* name;
        const char* type;
        int beginIndex;
        int totalCount;
        std::vector<int> itemsBottomUp;
        std::vector<float> heights;
        float container;
    };
    // Centres start at 85 and rise by 140, and the container ends 110 above the topmost one: two
    // items give 85 and 225 in 335 points, three end at 365 in 475, one gives 195.
    const Case cases[] = {
        {"two drinks from 3", "drink", 3, 2, {4, 3}, {85, 225}, 335},
        {"three from 0", "sauce", 0, 3, {2, 1, 0}, {85, 225, 365}, 475},
        {"one flag, numbered from 1", "flag", 1, 1, {1}, {85}, 195},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A view lower than any column, so the container keeps the height the list asks for.
        ItemScrollView* list = addList(Size(180, 50));
        fill(list, c.type, c.beginIndex, c.totalCount);
        const std::vector<ItemCell*> cells = cellsOf(list);
        ASSERT_EQ(cells.size(), c.itemsBottomUp.size());
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const int item = c.itemsBottomUp[k];
            EXPECT_EQ(cells[k]->getTag(), item);
            EXPECT_EQ(cells[k]->getPosition(), Vec2(110, c.heights[k])) << "item " << item;
            EXPECT_EQ(cells[k]->getContentSize(), kIconSize);
            EXPECT_TRUE(shows(cells[k], iconPrefix(c.type) + std::to_string(item) + ".png")) << "item " << item;
            EXPECT_EQ(cells[k]->getFrameSprite(), nullptr);
        }
        EXPECT_EQ(list->getScrollView()->getInnerContainerSize(), Size(180, c.container));
        // Takes the finished list off the stage, so that the lists of the cases do not pile up at
        // the same place.
        list->removeFromParent();
    }
}

TEST_F(ItemScrollViewTest, TheListIsAVerticalScrollViewOverItsBackground)
{
    ItemScrollView* list = addList();
    ASSERT_NE(list->getScrollView(), nullptr);
    EXPECT_EQ(list->getTableView(), nullptr);
    EXPECT_EQ(list->getScrollView()->getDirection(), ui::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(list->getScrollView()->getContentSize(), kGameSize);
    EXPECT_EQ(list->getScrollView()->getPosition(), Vec2::ZERO);
    auto* background = dynamic_cast<Sprite*>(list->getChildren().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getTexture(), TextureCache::getInstance()->addImage("content/category/icon/bar2.png"));
    // Centred on half the list's height of 490, with its left edge on the list's own.
    EXPECT_EQ(background->getPosition(), Vec2(background->getContentSize().width * 0.5f, 245));
    EXPECT_EQ(list->columns, 1);
    EXPECT_EQ(list->decorateData.totalCount, 0);
}

TEST_F(ItemScrollViewTest, ATapReportsTheItemUnlessTheListScrolled)
{
    struct Case {
        const char* name;
        std::vector<Vec2> moves;  // from the upper icon's centre; the last is where the finger lifts
        bool reported;
    };
    // Each move is an offset from the starting point, not from the move before. What counts is
    // travel along the list: 10 points are still a tap, 12 are a scroll, and a drag out to 30 and
    // back stays a scroll although it ends where it began. Sideways travel of 90 points changes
    // nothing.
    const Case cases[] = {
        {"a tap", {{0, 0}}, true},
        {"a wobble of 10 points along the list", {{0, 5}, {0, -10}}, true},
        {"sideways travel does not scroll the list", {{40, 0}, {90, 0}}, true},
        {"lifted outside the icon, not scrolled", {{0, 8}, {200, 8}}, true},
        {"a drag of more than 10 points along the list", {{0, 6}, {0, 12}}, false},
        {"a drag that comes back", {{0, 30}, {0, 0}}, false},
    };
    ItemScrollView* list = addList();
    fill(list, "drink", 3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // Asked anew for each case, because the cell's place on screen depends on where the list
        // stands.
        const Vec2 start = centreOf(cellOfItem(list, 3));
        std::vector<Vec2> path = {start};
        for (const Vec2& move : c.moves) path.push_back(start + move);
        driver.drag(path);
        const std::vector<Report> expected = {{3, "drink", 3, 2}};
        EXPECT_EQ(reports, c.reported ? expected : std::vector<Report>());
        // Let a drag's coasting settle before the next case.
        driver.advance(2.0f);
        // Brings item 3 back to its first place, in case the drag left the list elsewhere.
        list->getScrollView()->jumpToTop();
    }

    // A touch between the icons reports nothing; a list without a callback just scrolls.
    reports.clear();
    // Centres are 140 points apart and an icon reaches 55 from its own, so 70 below item 3 is the
    // middle of the gap before item 4.
    driver.tap(centreOf(cellOfItem(list, 3)) - Vec2(0, 70));
    list->itemCallback = nullptr;
    driver.tap(centreOf(cellOfItem(list, 3)));
    EXPECT_TRUE(reports.empty());
}

TEST_F(ItemScrollViewTest, ACellOutOfSightReportsNothingAndSaysSo)
{
    // A 200-point view over eight drinks (a 1175-point column) shows its top.
    ItemScrollView* list = addList(Size(180, 200));
    fill(list, "drink", 0, 8);
    ExpandScrollView* view = list->getScrollView();
    const float viewBottom = kListAt.y;

    struct Case {
        const char* name;
        float cellCentre;  // item 1's centre, in the view's points from its bottom
        float touchAbove;  // where the finger goes down, above that centre
        bool reported;
    };
    // The cell tests two points, 33 above and 33 below its centre, and one of them in view is
    // enough. In a 200-point view, a centre at -33 puts the upper point at 0, on the edge, while
    // -34 puts it at -1. At the top, 230 puts the lower point at 197, in sight, and 234 puts it at
    // 201, out of it.
    const Case cases[] = {
        {"fully in sight", 100, 0, true},
        {"half out below, its upper test point in sight", -30, 32, true},
        {"upper test point just on the edge", -33, 34, true},
        {"both test points below the view", -34, 0, false},
        {"far below the view", -50, 0, false},
        {"half out above, its lower test point in sight", 230, -32, true},
        {"both test points above the view", 234, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        const float itemY = cellOfItem(list, 1)->getPositionY();
        // Moves the container so that item 1's centre lands at the wanted height. Item 1 stands at
        // 925 in the eight-item column, so a centre of 100 needs the container at -825.
        view->setInnerContainerPosition(Vec2(0, c.cellCentre - itemY));
        const Vec2 centre = centreOf(cellOfItem(list, 1));
        // Confirms that the view left the container where it was put; otherwise the case would
        // test another place.
        ASSERT_FLOAT_EQ(centre.y, viewBottom + c.cellCentre);
        // The log runs on through all cases, so each compares with the count taken just before its
        // own tap.
        const std::size_t said = driver.log().count("touch no in scrollview");
        driver.tap(centre + Vec2(0, c.touchAbove));
        const std::vector<Report> expected = {{1, "drink", 0, 8}};
        EXPECT_EQ(reports, c.reported ? expected : std::vector<Report>());
        EXPECT_EQ(driver.log().count("touch no in scrollview"), said + (c.reported ? 0 : 1));
    }
}

// Goes from two items to three and then to none, so both leftover cells and a refill that merely
// overwrites the old ones would show.
TEST_F(ItemScrollViewTest, ARefillReplacesEveryCellOfTheFormerCategory)
{
    ItemScrollView* list = addList();
    fill(list, "drink", 3, 2);
    fill(list, "sauce", 0, 3);
    const std::vector<ItemCell*> cells = cellsOf(list);
    ASSERT_EQ(cells.size(), 3u);
    for (ItemCell* cell : cells) {
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(shows(cell, iconPrefix("sauce") + std::to_string(cell->getTag()) + ".png"));
    }
    // The tap must report the new category's record, not the one the list held before.
    driver.tap(centreOf(cellOfItem(list, 0)));
    EXPECT_EQ(reports, (std::vector<Report>{{0, "sauce", 0, 3}}));

    fill(list, "bowl", 0, 0);
    EXPECT_TRUE(list->getScrollView()->getInnerContainer()->getChildren().empty());
}

TEST_F(ItemScrollViewTest, TableRowsHoldColumnsOfCellsAndCountRoundedUp)
{
    struct Case {
        int totalCount;
        int columns;
        ssize_t rows;
    };
    // Rows are the total divided by the columns, rounded up: 5 items in 2 columns need 3 rows, 7
    // in 3 need 3, 2 in 3 need 1, and no items need none.
    const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {5, 1, 5}, {4, 2, 2}, {5, 2, 3}, {6, 3, 2}, {7, 3, 3}, {2, 3, 1}};
    ItemScrollView* list = addList(Size(640, 300), true);
    ASSERT_NE(list->getTableView(), nullptr);
    EXPECT_EQ(list->getScrollView(), nullptr);
    EXPECT_EQ(list->cellSizeForTable(list->getTableView()), Size(640, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totalCount << " items in " << c.columns << " columns");
        list->columns = c.columns;
        list->decorateData = category("fruit", 0, c.totalCount);
        // No reload comes before this: the count is taken from the current record and column
        // number each time it is asked for.
        EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), c.rows);
    }

    // Seven fruits from 2 in rows of three: the last row holds only item 8.
    list->columns = 3;
    list->iconPrefix = iconPrefix("fruit");
    list->decorateData = category("fruit", 2, 7);
    list->reloadData();
    ui::TableView* table = list->getTableView();
    EXPECT_TRUE(driver.log().contains("idx = 0"));
    // The item in row r and column c is 2 + 3r + c, so row 1 holds 5 to 7 and row 2 starts, and
    // ends, with 8.
    const std::vector<std::vector<int>> rows = {{2, 3, 4}, {5, 6, 7}, {8}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        ui::TableViewCell* row = table->cellAtIndex(static_cast<ssize_t>(r));
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->getChildren().size(), rows[r].size());
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* cell = dynamic_cast<ItemCell*>(row->getChildren()[c]);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getTag(), rows[r][c]);
            // Columns stand 155 points apart from x 100, so a full row has its centres at 100, 255
            // and 410.
            EXPECT_EQ(cell->getPosition(), Vec2(100 + 155 * static_cast<float>(c), 60));
        }
    }

    // A tap on a cell in the table reports it; the table's own tap only logs.
    driver.tap(centreOf(table->cellAtIndex(1)->getChildren()[1]));
    // The second cell of row 1 is item 6, and the report carries the whole category's start and
    // total, not those of the row.
    EXPECT_EQ(reports, (std::vector<Report>{{6, "fruit", 2, 7}}));
    EXPECT_TRUE(driver.log().contains("====="));

    // A refill in table mode keeps no cell of the former rows.
    list->decorateData = category("fruit", 0, 1);
    list->reloadData();
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    ASSERT_EQ(table->cellAtIndex(0)->getChildren().size(), 1u);
    EXPECT_EQ(table->cellAtIndex(0)->getChildren()[0]->getTag(), 0);
    // One item fills one row, so the second row of the former seven must be gone and not just
    // empty.
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
}

// A record handed to the list directly, not through the configuration, is kept in range as well.
TEST_F(ItemScrollViewTest, ARecordOutOfRangeIsKeptInRangeWithALogLine)
{
    ItemScrollView* list = addList(Size(180, 50));
    // Numbering three items from INT_MAX - 1 would overflow an int, so the start has to be limited
    // before any item number is worked out.
    fill(list, "drink", INT_MAX - 1, 3);
    EXPECT_EQ(list->decorateData.beginIndex, DecorateConfigData::kMaxBeginIndex);
    const std::vector<ItemCell*> cells = cellsOf(list);
    ASSERT_EQ(cells.size(), 3u);
    // The last item is made first, so the front cell carries the limited start plus 2.
    EXPECT_EQ(cells.front()->getTag(), DecorateConfigData::kMaxBeginIndex + 2);
    // The text holds both the given value and the one used instead, and appears once for the whole
    // refill rather than once for each cell.
    EXPECT_EQ(driver.log().count("item list: drink out of range: beginIndex 2147483646 -> 100000"), 1u);

    ItemScrollView* table = addList(Size(640, 300), true);
    table->columns = 3;
    table->decorateData = category("fruit", 0, INT_MAX);
    // In rows of three, 334 is what a total of 1000 rounds up to. Here the count alone is asked
    // for, without a reload, so the limit has to apply on this path too.
    EXPECT_EQ(table->numberOfCellsInTableView(table->getTableView()), 334);
}

TEST_F(ItemScrollViewTest, PagingAndTheArrowButtons)
{
    // Eight drinks: a 1175-point column in a 490-point view, a page being 490 / 685 of the range.
    ItemScrollView* list = addList();
    fill(list, "drink", 0, 8);
    EXPECT_EQ(list->getPercent(), 0);
    list->scrollToNext();
    driver.advance(1.0f);
    // A page is 490 of the 685 points that can scroll, or 71.5 percent, read as 71. A second page
    // would reach 143, so it stops at 100.
    EXPECT_EQ(list->getPercent(), 71);
    list->scrollToNext();
    driver.advance(1.0f);
    EXPECT_EQ(list->getPercent(), 100);

    int oks = 0;
    list->okCallback = [&oks] { ++oks; };
    // The handler tells the buttons apart by name. They are passed to it directly, so their place
    // on the stage does not matter.
    ui::Button* up = ui::Button::create("content/category/icon/icon_bg.png");
    up->setName("up");
    ui::Button* ok = ui::Button::create("content/category/icon/icon_bg.png");
    ok->setName("ok");
    scene->addChild(up);
    scene->addChild(ok);
    // Only the end of a press acts; its beginning must neither scroll the list nor lock the
    // button.
    list->_onButtonCallback(up, ui::Widget::TouchEventType::BEGAN);
    EXPECT_TRUE(up->isEnabled());
    list->_onButtonCallback(up, ui::Widget::TouchEventType::ENDED);
    // The button is disabled while its scroll runs and comes back once the scroll is over, as the
    // check after the second of frames shows.
    EXPECT_FALSE(up->isEnabled());
    driver.advance(1.0f);
    // One page back from the end: 100 - 71.5 leaves 28.5, read as 28.
    EXPECT_EQ(list->getPercent(), 28);
    EXPECT_TRUE(up->isEnabled());
    list->_onButtonCallback(ok, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(oks, 1);
}

}  // namespace
