// A vertical list of cells that a data source provides on demand: only the cells in sight exist in
// the inner container; the ones that scroll away wait in a reuse queue for the data source to take
// back through dequeueCell(). Cell i's row is its size from the data source; rows stack from the top
// (TOP_DOWN, the default) or from the bottom, and each cell is placed at its row's bottom-left
// corner, as wide as the view.
//
// reloadData() asks for the number of cells and their sizes again, puts every cell into the reuse
// queue and shows the first row. A tap (a touch released without dragging) on a cell tells the
// delegate, before the view's release handling.
//
// The data source and the delegate are borrowed: they must outlive the table or be cleared first
// (the owning layer usually is both and holds the table as its child).
#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine::ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of cell `idx`; by default cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx);
    virtual Size cellSizeForTable(TableView* table);
    // A cell showing `idx`: one from table->dequeueCell(), or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    using ScrollView::init;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();
    // A cell from the reuse queue, or null.
    TableViewCell* dequeueCell();
    // The cell in sight showing `idx`, or null.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    ssize_t getNumberOfCells() const { return static_cast<ssize_t>(rowTops_.size()); }

    void setContentSize(const Size& size) override;
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    TableView() = default;
    void onInnerContainerMoved() override;

private:
    // The row of cell `idx` in the container's space.
    Rect rowRect(ssize_t idx) const;
    // The cell index whose row holds the container-space height `y`, or NO_INDEX.
    ssize_t indexAtHeight(float y) const;
    void showCellsInSight();
    void recycle(TableViewCell* cell);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TOP_DOWN;
    // Distance from the stacking edge to the start of each row, and the rows' heights.
    std::vector<float> rowTops_;
    std::vector<float> rowHeights_;
    float totalHeight_ = 0.0f;
    std::vector<RefPtr<TableViewCell>> cellsInSight_;
    std::vector<RefPtr<TableViewCell>> reuseQueue_;
    bool laying_ = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

}  // namespace engine::ui
