// Table views: rows stacked from the top (or the bottom), only the cells in sight existing, cells
// reused as the list scrolls, reloading, and taps reported to the delegate.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/TableView.h"

namespace engine {
namespace {

// Rows of 50 points unless given their own heights; counts the cells it had to make.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    Size cellSizeForTable(ui::TableView*) override { return {100, 50}; }
    Size tableCellSizeForIndex(ui::TableView* table, ssize_t idx) override
    {
        if (heights.empty()) return cellSizeForTable(table);
        return {100, heights[idx]};
    }
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, ssize_t idx) override
    {
        if (idx == missing) return nullptr;
        ui::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = ui::TableViewCell::create();
            ++made;
        }
        cell->setName("row " + std::to_string(idx));
        return cell;
    }
    ssize_t numberOfCellsInTableView(ui::TableView*) override { return count; }
    void tableCellTouched(ui::TableView*, ui::TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    ssize_t count = 20;
    std::vector<float> heights;
    ssize_t missing = -1;
    int made = 0;
    std::vector<ssize_t> touched;
};

class TableViewTest : public test::UiTest {
protected:
    // A 100 x 120 table at (100, 100).
    ui::TableView* makeTable()
    {
        ui::TableView* table = ui::TableView::create(&rows, {100, 120});
        table->setDelegate(&rows);
        table->setInertiaScrollEnabled(false);
        table->setPosition(100, 100);
        scene->addChild(table);
        table->reloadData();
        return table;
    }
    // The indices of the cells in sight, in order, each checked against its row.
    std::vector<ssize_t> shown(ui::TableView* table)
    {
        std::vector<ssize_t> indices;
        for (Node* child : table->getInnerContainer()->getChildren()) {
            auto* cell = dynamic_cast<ui::TableViewCell*>(child);
            if (!cell) continue;
            indices.push_back(cell->getIdx());
            EXPECT_EQ(cell->getName(), "row " + std::to_string(cell->getIdx()));
            EXPECT_EQ(table->cellAtIndex(cell->getIdx()), cell);
        }
        std::sort(indices.begin(), indices.end());
        return indices;
    }

    Rows rows;
};

TEST_F(TableViewTest, FillsFromTheTopWithOnlyTheCellsInSight)
{
    ui::TableView* table = makeTable();
    EXPECT_EQ(table->getDirection(), ui::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(table->getInnerContainerSize(), Size(100, 1000));
    EXPECT_EQ(table->getInnerContainerPosition(), Vec2(0, -880)) << "the first row shows first";
    // Rows 0 and 1 are whole, row 2 is cut by the bottom edge.
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 950));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2::ZERO), Vec2(100, 170));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 850));

    table->jumpToBottom();
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{17, 18, 19}));
    EXPECT_EQ(table->cellAtIndex(19)->getPosition(), Vec2(0, 0));

    // Bottom-up: row 0 at the bottom of the container.
    table->setVerticalFillOrder(ui::TableView::VerticalFillOrder::BOTTOM_UP);
    table->reloadData();
    EXPECT_EQ(table->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));
}

TEST_F(TableViewTest, CellsAreReusedAsTheListScrolls)
{
    ui::TableView* table = makeTable();
    std::set<ssize_t> seen;
    // Dragged down the whole list a little at a time, as a finger would.
    driver.touchDown({150, 110});
    for (int y = 110; y < 1100; y += 20) {
        driver.touchMove({150, static_cast<float>(y)});
        for (ssize_t idx : shown(table)) seen.insert(idx);
    }
    driver.touchUp({150, 1090});
    EXPECT_EQ(seen.size(), 20u) << "every row came into sight";
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{17, 18, 19}));
    EXPECT_LE(rows.made, 5) << "a handful of cells served all twenty rows";
}

TEST_F(TableViewTest, RowsOfTheirOwnHeightsAndReloading)
{
    rows.count = 4;
    rows.heights = {30, 60, 90, 20};
    ui::TableView* table = makeTable();
    EXPECT_EQ(table->getInnerContainerSize(), Size(100, 200));
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 170));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 110));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 20));

    // Fewer rows than fill the view: the container is the view's size, the rows at its top.
    rows.heights.clear();
    rows.count = 1;
    table->reloadData();
    EXPECT_EQ(table->getInnerContainerSize(), Size(100, 120));
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 70));

    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(shown(table).empty());

    // A data source that has no cell for a row: logged, the rest still shown.
    rows.count = 3;
    rows.missing = 1;
    ScopedLogCapture log;
    table->reloadData();
    EXPECT_EQ(shown(table), (std::vector<ssize_t>{0, 2}));
    EXPECT_TRUE(log.contains("tableview: the data source gave no cell for index 1"));
}

TEST_F(TableViewTest, TapsOnCellsReachTheDelegateAndDragsDoNot)
{
    ui::TableView* table = makeTable();
    driver.tap({150, 200});  // row 0
    driver.tap({150, 140});  // row 1
    driver.drag({{150, 140}, {150, 160}, {150, 180}});
    driver.tap({300, 140});  // outside the table
    EXPECT_EQ(rows.touched, (std::vector<ssize_t>{0, 1}));

    // The drag moved the rows up by 40 points: the view's top 10 points show row 0, then row 1.
    EXPECT_EQ(table->getInnerContainerPosition(), Vec2(0, -840));
    driver.tap({150, 215});
    driver.tap({150, 200});
    EXPECT_EQ(rows.touched, (std::vector<ssize_t>{0, 1, 0, 1}));
}

}  // namespace
}  // namespace engine
