// ItemScrollView: cells are laid out bottom up so the first item ends at the top of the column;
// a cell's tap is checked against the view only when it is reported, because cells claim touches
// on their icons even where the view clips them away.
#include "ItemScrollView.h"

#include <algorithm>
#include <string>

#include "ExpandScrollView.h"
#include "ItemCell.h"
#include "ListPaging.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableViewCell.h"

using namespace engine;

namespace {

const char* const kBackgroundPicture = "content/category/icon/bar2.png";
constexpr float kCellGap = 30.0f;
constexpr float kColumnX = 110.0f;
const Size kTableRowSize(640.0f, 100.0f);
// Column c stands at x = 100 + 155 * c: 100, 255, 410 and 565. A fifth column, at 720, would fall
// outside the 640-point row.
constexpr float kTableColumnPitch = 155.0f;
const Vec2 kTableFirstCell(100.0f, 60.0f);
constexpr float kButtonPauseSeconds = 0.5f;

}  // namespace

ItemScrollView* ItemScrollView::createWithSize(const Size& size, bool tableMode)
{
    return createAutoreleased<ItemScrollView>(size, tableMode);
}

bool ItemScrollView::init(const Size& size, bool table)
{
    if (!Layer::init()) return false;
    // The settings and itemCallback are reset here, so a caller has to fill them in after creation
    // and before reloadData.
    decorateData.init();
    columns = 1;
    itemCallback = nullptr;
    tableMode = table;

    // Added first so that it lies behind the list, with its left edge at x = 0 and centred on the
    // list's height.
    Sprite* background = Sprite::create(kBackgroundPicture);
    background->setPosition(background->getContentSize().width * 0.5f, size.height * 0.5f);
    addChild(background);

    // Exactly one of the two views is created, and the other pointer stays null; listView relies
    // on that. If the view can't be made, init fails.
    if (tableMode) {
        tableView = ui::TableView::create(this, size);
        if (!tableView) return false;
        tableView->setDelegate(this);
        tableView->setVerticalFillOrder(ui::TableView::VerticalFillOrder::TOP_DOWN);
        tableView->setSwallowTouches(true);
        addChild(tableView);
    } else {
        scrollView = ExpandScrollView::create();
        if (!scrollView) return false;
        scrollView->setContentSize(size);
        scrollView->setDirection(ui::ScrollView::Direction::VERTICAL);
        scrollView->setPosition(Vec2::ZERO);
        addChild(scrollView);
    }
    return true;
}

ui::ScrollView* ItemScrollView::listView() const
{
    if (tableView) return tableView;
    return scrollView;
}

ItemCell* ItemScrollView::makeCell(int itemNumber)
{
    ItemCell* cell =
        ItemCell::create(cellFrameImage, cellSelectedFrameImage, iconPrefix + std::to_string(itemNumber) + ".png");
    if (!cell) return nullptr;
    // The tag carries the item number to _itemSelected, which reports it. Item 12 with the prefix
    // "a_" loads "a_12.png".
    cell->setTag(itemNumber);
    cell->cellCallback = [this](ItemCell* tapped) { _itemSelected(tapped); };
    return cell;
}

void ItemScrollView::reloadData()
{
    // The record is set directly by the caller, so it may not have come through the configuration.
    if (std::string changes = decorateData.keepNumbersInRange(); !changes.empty()) {
        log("item list: %s out of range: %s", decorateData.decTypeName.c_str(), changes.c_str());
    }
    // A table view asks for its rows through the data source methods below, while the column is
    // built in full at once.
    if (tableMode) {
        tableView->reloadData();
        return;
    }
    layOutColumn();
}

void ItemScrollView::layOutColumn()
{
    Node* inner = scrollView->getInnerContainer();
    inner->removeAllChildren();

    // Bottom up, from the last item: each cell stands kCellGap above the one made before it.
    float y = 0.0f;
    Size last;
    bool first = true;
    for (int i = decorateData.totalCount - 1; i >= 0; --i) {
        ItemCell* cell = makeCell(decorateData.beginIndex + i);
        // A cell that can't be made is skipped without moving y, so the column closes up and shows
        // no hole.
        if (!cell) continue;
        const Size size = cell->getContentSize();
        // y is a cell's centre, so half of each neighbour's height goes into the step. With cells
        // 100 high the centres are 30 + 50 = 80, then 80 + 30 + 50 + 50 = 210, then 340.
        y = first ? kCellGap + size.height / 2.0f : y + kCellGap + last.height / 2.0f + size.height / 2.0f;
        cell->setPosition(kColumnX, y);
        inner->addChild(cell);
        last = size;
        first = false;
    }

    // False for an empty category and also when no cell could be made; the scrollable length is
    // then 0.
    const bool anyCell = !first;
    const Size view = scrollView->getContentSize();
    if (scrollView->getDirection() == ui::ScrollView::Direction::HORIZONTAL) {
        scrollView->setInnerContainerSize(Size(anyCell ? kColumnX + last.width : 0.0f, view.height));
    } else {
        // For those three cells the height is 340 + 100 = 440. The top cell ends at 390, which
        // leaves half a cell's height free above it.
        scrollView->setInnerContainerSize(Size(view.width, anyCell ? y + last.height : 0.0f));
    }
}

void ItemScrollView::_itemSelected(ItemCell* cell)
{
    RefPtr<ItemScrollView> hold(this);  // the callback may take the list off the stage
    // Lifting the finger after a scroll also ends a touch that began on an icon, so it must not
    // count as a tap.
    const bool scrolling = tableMode ? tableView->isDragging() : scrollView->isScrolled();
    if (scrolling) return;

    const Rect box = listView()->getBoundingBox();
    // Only the origin is converted to world space and the size is used as it is, which holds as
    // long as the list is neither scaled nor turned.
    const Rect visible(convertToWorldSpace(box.origin), box.size);
    const Size size = cell->getContentSize();
    Vec2 upper;
    Vec2 lower;
    if (tableMode) {
        upper = lower = cell->getParent()->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    } else {
        // The icon's right edge, 0.3 of its height above and below its middle.
        upper = cell->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.3f));
        lower = cell->convertToWorldSpace(Vec2(size.width * 0.5f, -size.height * 0.3f));
    }
    // One visible point is enough, so a partly clipped icon still works. For an icon 100 high the
    // points lie 30 above and below its middle: with the middle 20 above the view's top edge the
    // lower point is inside and the tap counts, with it 40 above both are outside and it is
    // dropped.
    if (!visible.containsPoint(upper) && !visible.containsPoint(lower)) {
        log("touch no in scrollview");
        return;
    }
    // The receiver gets its own copy of the settings, so changing it leaves the list as it is.
    if (itemCallback) itemCallback(cell->getTag(), DecorateConfigData::copy(decorateData));
}

void ItemScrollView::scrollToNext()
{
    listView()->scrollToPercentVertical(ListPaging::pagedPercentVertical(listView(), 1), ListPaging::kPageScrollSeconds,
                                        true);
}

void ItemScrollView::scrollToPre()
{
    listView()->scrollToPercentVertical(ListPaging::pagedPercentVertical(listView(), -1),
                                        ListPaging::kPageScrollSeconds, true);
}

int ItemScrollView::getPercent()
{
    // The cast drops the fraction, so 99.9 reads as 99. scrollPercent is refreshed only by this
    // call and doesn't follow the scrolling by itself.
    scrollPercent = static_cast<int>(listView()->getScrolledPercentVertical());
    return scrollPercent;
}

void ItemScrollView::_onButtonCallback(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    // Disabled before the action below is carried out, so a quick second tap can't page twice or
    // run okCallback twice.
    button->setEnabled(false);
    button->runAction(Sequence::create(
        {DelayTime::create(kButtonPauseSeconds), CallFunc::create([button] { button->setEnabled(true); })}));

    const std::string& name = button->getName();
    // The name alone decides. Any other name, or "ok" without a callback, does nothing beyond the
    // pause.
    if (name == "up") {
        scrollToPre();
    } else if (name == "down") {
        scrollToNext();
    } else if (name == "ok" && okCallback) {
        okCallback();
    }
}

Size ItemScrollView::tableCellSizeForIndex(ui::TableView*, ssize_t)
{
    return kTableRowSize;
}

Size ItemScrollView::cellSizeForTable(ui::TableView*)
{
    return kTableRowSize;
}

ssize_t ItemScrollView::numberOfCellsInTableView(ui::TableView*)
{
    // Asked before any reload as well, so the count is kept in range here too.
    const long long items = std::clamp(decorateData.totalCount, 0, DecorateConfigData::kMaxTotalCount);
    // columns is a public field, so zero or less is caught before it is used as the divisor.
    if (items == 0 || columns <= 0) return 0;
    // Seven items in three columns give (7 + 2) / 3 = 3 rows. The sum is made in long long so that
    // a huge column count can't overflow it.
    return static_cast<ssize_t>((items + columns - 1) / columns);
}

ui::TableViewCell* ItemScrollView::tableCellAtIndex(ui::TableView* table, ssize_t idx)
{
    log("idx = %zd", idx);
    ui::TableViewCell* row = table->dequeueCell();
    if (row) {
        // A reused row still holds the icons of its former index; they would show beneath the new
        // ones.
        row->removeAllChildren();
    } else {
        row = ui::TableViewCell::create();
    }
    // The same limits as in numberOfCellsInTableView, so the rows announced and the items placed
    // in them agree.
    const int count = std::clamp(decorateData.totalCount, 0, DecorateConfigData::kMaxTotalCount);
    const int begin = std::clamp(decorateData.beginIndex, 0, DecorateConfigData::kMaxBeginIndex);
    for (int c = 0; c < columns; ++c) {
        // With three columns and seven items, row 2 starts at item 6; its next item would be 7,
        // which ends the row early.
        const ssize_t item = idx * columns + c;
        if (item < 0 || item >= count) break;
        ItemCell* cell = makeCell(begin + static_cast<int>(item));
        // Here a failed cell leaves its place empty, since the x position depends on the column
        // and not on the cells made so far.
        if (!cell) continue;
        cell->setPosition(kTableFirstCell.x + kTableColumnPitch * static_cast<float>(c), kTableFirstCell.y);
        row->addChild(cell);
    }
    return row;
}

void ItemScrollView::tableCellTouched(ui::TableView*, ui::TableViewCell*)
{
    // Taps are reported through each cell's own callback, so the table's notice of a touched row
    // has nothing to do.
    log("=====");
}
