// TableView: row geometry from the data source, keeping only the cells in sight (the rest go to the
// reuse queue), and taps on cells for the delegate.
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "ui/HitTest.h"

namespace engine::ui {

// Lays out a data source's rows in the scroll view's inner container and keeps cells only for the
// rows in sight. reloadData asks for the row count and sizes and builds rowTops_, rowHeights_ and
// totalHeight_; showCellsInSight then recycles and requests cells, and runs again whenever the
// container moves. Recycled cells wait in reuseQueue_ until dequeueCell hands them back to the
// data source. laying_ blocks nested layout, as the calls made along the way can lead back here.
// Sources that override neither size method get rows of zero height.
Size TableViewDataSource::tableCellSizeForIndex(TableView* table, ssize_t)
{
    return cellSizeForTable(table);
}

Size TableViewDataSource::cellSizeForTable(TableView*)
{
    return Size::ZERO;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    return createAutoreleased<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize)
{
    if (!ScrollView::init()) return false;
    dataSource_ = dataSource;
    setDirection(Direction::VERTICAL);
    // This asks for no rows; they come with reloadData.
    setContentSize(viewSize);
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // The order affects only where rowRect puts the rows, so the cells are placed again without
    // asking for new row sizes.
    showCellsInSight();
}

void TableView::setContentSize(const Size& size)
{
    ScrollView::setContentSize(size);
    // There may be no inner container yet while the base class is being set up.
    if (getInnerContainer()) setInnerContainerSize({size.width, totalHeight_});
}

Rect TableView::rowRect(ssize_t idx) const
{
    float height = rowHeights_[idx];
    // rowTops_ counts from the edge the rows stack from. With an inner height of 300, a first row
    // of height 100 gets y = 300 - 0 - 100 = 200 top down, and y = 0 bottom up.
    float y = fillOrder_ == VerticalFillOrder::TOP_DOWN ? getInnerContainerSize().height - rowTops_[idx] - height
                                                        : rowTops_[idx];
    return {0.0f, y, getContentSize().width, height};
}

ssize_t TableView::indexAtHeight(float y) const
{
    float fromEdge = fillOrder_ == VerticalFillOrder::TOP_DOWN ? getInnerContainerSize().height - y : y;
    if (rowTops_.empty() || fromEdge < 0.0f || fromEdge > totalHeight_) return TableViewCell::NO_INDEX;
    // The last row starting at or before the height.
    auto it = std::upper_bound(rowTops_.begin(), rowTops_.end(), fromEdge);
    return static_cast<ssize_t>(it - rowTops_.begin()) - 1;
}

void TableView::reloadData()
{
    if (laying_) {
        log("tableview: reloadData while the table asks for a cell is ignored");
        return;
    }
    // Resizing and jumping below move the container, which would otherwise lay out cells before
    // the reload is finished.
    laying_ = true;
    for (const RefPtr<TableViewCell>& cell : std::vector<RefPtr<TableViewCell>>(cellsInSight_)) recycle(cell.get());
    cellsInSight_.clear();
    rowTops_.clear();
    rowHeights_.clear();
    totalHeight_ = 0.0f;
    ssize_t count = dataSource_ ? std::max<ssize_t>(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    for (ssize_t idx = 0; idx < count; ++idx) {
        // Negative heights count as 0, which keeps rowTops_ in ascending order, as the binary
        // searches need.
        float height = std::max(0.0f, dataSource_->tableCellSizeForIndex(this, idx).height);
        rowTops_.push_back(totalHeight_);
        rowHeights_.push_back(height);
        totalHeight_ += height;
    }
    setInnerContainerSize({getContentSize().width, totalHeight_});
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
        jumpToTop();
    } else {
        jumpToBottom();
    }
    // Must be cleared first, since showCellsInSight returns at once while it is set.
    laying_ = false;
    showCellsInSight();
}

TableViewCell* TableView::dequeueCell()
{
    // Null tells the caller to make a new cell.
    if (reuseQueue_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = std::move(reuseQueue_.back());
    reuseQueue_.pop_back();
    // Handed out like a new cell: the autorelease pool holds it until the caller adds it.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

// Finds cells in sight only; a valid row that is scrolled away gives null.
TableViewCell* TableView::cellAtIndex(ssize_t idx) const
{
    for (const RefPtr<TableViewCell>& cell : cellsInSight_) {
        if (cell->getIdx() == idx) return cell.get();
    }
    return nullptr;
}

void TableView::recycle(TableViewCell* cell)
{
    // Leaving the parent drops its reference, which could be the last one before the queue takes
    // the cell.
    RefPtr<TableViewCell> hold(cell);
    // Without clean-up: a reused cell keeps its listeners and actions.
    cell->removeFromParentAndCleanup(false);
    cell->reset();
    reuseQueue_.emplace_back(cell);
}

void TableView::onInnerContainerMoved()
{
    if (!laying_) showCellsInSight();
}

void TableView::showCellsInSight()
{
    if (laying_ || !getInnerContainer()) return;
    laying_ = true;
    ssize_t count = getNumberOfCells();
    // The window in the container's coordinates: at position -200 with a view height of 100, it
    // runs from 200 to 300.
    float low = -getInnerContainerPosition().y;
    float high = low + getContentSize().height;
    auto inSight = [&](ssize_t idx) {
        Rect row = rowRect(idx);
        return idx < count && row.getMaxY() > low && row.getMinY() < high;
    };

    std::vector<RefPtr<TableViewCell>> kept;
    for (const RefPtr<TableViewCell>& cell : cellsInSight_) {
        // A cell that was moved to another parent is given up here even if its row is in sight.
        if (cell->getParent() == getInnerContainer() && inSight(cell->getIdx())) {
            kept.push_back(cell);
        } else {
            recycle(cell.get());
        }
    }
    cellsInSight_ = std::move(kept);

    // Rows in sight, as distances from the edge the rows stack from.
    float innerHeight = getInnerContainerSize().height;
    bool topDown = fillOrder_ == VerticalFillOrder::TOP_DOWN;
    // Top down the window is mirrored: with an inner height of 1000, a window from 700 to 1000
    // becomes distances 0 to 300.
    float nearEdge = topDown ? innerHeight - high : low;
    float farEdge = topDown ? innerHeight - low : high;
    auto first = std::upper_bound(rowTops_.begin(), rowTops_.end(), nearEdge);
    // Steps back to the row that starts at or before the near edge, as it may reach into view. The
    // max covers a near edge before the first row, as during a bounce.
    ssize_t firstIdx = std::max<ssize_t>(0, static_cast<ssize_t>(first - rowTops_.begin()) - 1);
    // dataSource_ is checked on each turn because asking for a cell can run code that clears it.
    for (ssize_t idx = firstIdx; idx < count && rowTops_[idx] < farEdge && dataSource_; ++idx) {
        if (!inSight(idx)) continue;
        TableViewCell* cell = cellAtIndex(idx);
        if (!cell) {
            cell = dataSource_->tableCellAtIndex(this, idx);
            if (!cell) {
                log("tableview: the data source gave no cell for index %zd", idx);
                continue;
            }
            cell->setIdx(idx);
            if (cell->getParent() != getInnerContainer()) {
                cell->removeFromParentAndCleanup(false);
                getInnerContainer()->addChild(cell);
            }
            // A cell taken from the queue without dequeueCell must not be handed out twice.
            std::erase_if(reuseQueue_, [cell](const RefPtr<TableViewCell>& queued) { return queued.get() == cell; });
            cellsInSight_.emplace_back(cell);
        }
        // Cells that stayed are placed again too, since the inner height or the fill order may
        // have changed.
        cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        cell->setPosition(rowRect(idx).origin);
    }
    laying_ = false;
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    RefPtr<TableView> hold(this);
    // A tap is a tracked touch that never became a drag and ends on the table. This is tested
    // before the base call, which clears the tracking and drag state.
    if (isTrackingTouch(touch) && !isDragging() && delegate_ && containsWorldPoint(this, touch->getLocation())) {
        Vec2 local = getInnerContainer()->convertToNodeSpace(touch->getLocation());
        // The reference keeps the cell alive even if the delegate reloads the table.
        if (RefPtr<TableViewCell> cell = cellAtIndex(indexAtHeight(local.y))) delegate_->tableCellTouched(this, cell);
    }
    ScrollView::onTouchEnded(touch, event);
}

}  // namespace engine::ui
