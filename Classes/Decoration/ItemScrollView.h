// The item list of one decoration category: a column of ItemCells, the last item at the bottom and
// item 0 at the top, in a scroll view that tells a scroll from a tap. A tap on an icon reports the
// item number (beginIndex + position in the category) with a copy of the category's settings,
// unless the list was scrolling or the icon lies outside the visible part of the list.
//
// Table mode (not used by the game) shows the same cells in rows of `columns` in a table view.
//
// The caller sets itemCallback, okCallback, decorateData, iconPrefix and cellFrameImage directly,
// then calls reloadData. Item n's icon is iconPrefix + n + ".png" and its cell's tag is n.
#pragma once

#include <functional>
#include <string>

#include "DecorateConfigData.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

class ExpandScrollView;
class ItemCell;

class ItemScrollView : public engine::Layer,
                       public engine::ui::TableViewDataSource,
                       public engine::ui::TableViewDelegate {
public:
    // Autoreleased, or null. The scene passes 180 x 490 and false (scroll-view mode).
    static ItemScrollView* createWithSize(const engine::Size& size, bool tableMode);
    using engine::Layer::init;
    bool init(const engine::Size& size, bool tableMode);

    // Rebuilds the cells from decorateData and iconPrefix; every former cell is removed.
    void reloadData();

    // Receives every accepted tap: the item number and a copy of decorateData.
    std::function<void(int, DecorateConfigData)> itemCallback;
    // The list's OK action, run by an "ok" button bound to _onButtonCallback.
    std::function<void()> okCallback;
    // Frame pictures of every cell; empty means no frame.
    std::string cellFrameImage;
    std::string cellSelectedFrameImage;
    std::string iconPrefix;
    DecorateConfigData decorateData;
    // Cells per row in table mode.
    int columns = 1;

    // A cell's callback: accepts the tap or drops it (see the top of this file).
    void _itemSelected(ItemCell* cell);

    // One page further down or back up, within the list.
    void scrollToNext();
    void scrollToPre();
    // The scroll position in whole percent (0 top, 100 bottom), also kept in scrollPercent.
    int getPercent();
    // For buttons named "up", "down" and "ok": a released button is disabled for 0.5 s, then
    // "up" scrolls back, "down" forward and "ok" runs okCallback.
    void _onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Table mode. Rows hold `columns` cells; the row count is the item count over the columns,
    // rounded up.
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    bool isTableMode() const { return tableMode; }
    // The scroll view in scroll-view mode, else null; the table view in table mode, else null.
    ExpandScrollView* getScrollView() const { return scrollView; }
    engine::ui::TableView* getTableView() const { return tableView; }

protected:
    ItemScrollView() = default;

private:
    // The view that scrolls in either mode.
    engine::ui::ScrollView* listView() const;
    ItemCell* makeCell(int itemNumber);
    void layOutColumn();

    // Children (owned through the tree); one of the two views is null.
    engine::ui::TableView* tableView = nullptr;
    ExpandScrollView* scrollView = nullptr;
    bool tableMode = false;
    int scrollPercent = 0;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
