// One row of a TableView: a plain node the data source fills, with the index it shows. Cells that
// scroll out of sight wait in the table's reuse queue (see TableView::dequeueCell).
#pragma once

#include <sys/types.h>

#include "engine/scene/Node.h"

namespace engine::ui {

class TableViewCell : public Node {
public:
    static constexpr ssize_t NO_INDEX = -1;

    static TableViewCell* create();

    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    // Called when the cell goes into the reuse queue.
    virtual void reset() { idx_ = NO_INDEX; }

protected:
    TableViewCell() = default;

private:
    ssize_t idx_ = NO_INDEX;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

}  // namespace engine::ui
