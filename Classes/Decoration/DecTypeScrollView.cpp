// DecTypeScrollView: the icons are engine buttons inside the scroll view, so a drag that scrolls
// the bar cancels their press on its own; the bar never asks the view whether it scrolled.
#include "DecTypeScrollView.h"

#include "ExpandScrollView.h"
#include "ListPaging.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Lays out one button per category record and keeps at most one of them as the selection. loadType
// replaces records and buttons together, and each button's tag leads from a touch back to its
// record. Taps and selectBtn both swap the icon's picture, store selectedIcon and then call
// typeCallback. Direction decides the layout and whether the paging calls do anything.
const char* const kBarPicture = "content/category/icon/bar.png";
const Vec2 kScrollViewAt(0.0f, 5.0f);
constexpr float kRowGap = 10.0f;
constexpr float kColumnInset = 15.0f;
constexpr float kColumnPitch = 1.1f;   // icon heights from one centre to the next
constexpr float kColumnBottom = 0.6f;  // icon heights from the container's bottom to the last centre
constexpr float kColumnTop = 0.1f;     // icon heights left above the first icon
constexpr float kDropSeconds = 3.0f;

float visibleHeight()
{
    return Director::getInstance()->getVisibleSize().height;
}

}  // namespace

DecTypeScrollView* DecTypeScrollView::createWithSize(const Size& size)
{
    return createAutoreleased<DecTypeScrollView>(size);
}

bool DecTypeScrollView::init(const Size& size)
{
    if (!Layer::init()) return false;
    direction = HORIZONTAL;
    typeCallback = nullptr;
    scrollPercent = 0;

    barSprite = Sprite::create(kBarPicture);
    barSprite->setPosition(barSprite->getContentSize().width * 0.5f, visibleHeight() / 2.0f);
    addChild(barSprite);

    scrollView = ExpandScrollView::create();
    if (!scrollView) return false;
    scrollView->setPosition(kScrollViewAt);
    scrollView->setContentSize(size);
    scrollView->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    addChild(scrollView);
    return true;
}

std::string DecTypeScrollView::iconPicture(const DecorateTypeConfigData& record, bool highlighted) const
{
    // The parts are joined as they are, so iconFolder must bring its own trailing slash and must
    // be set before loadType builds the first pictures.
    return iconFolder + record.decIconName + (highlighted ? "_h.png" : ".png");
}

std::vector<ui::Button*> DecTypeScrollView::icons() const
{
    std::vector<ui::Button*> buttons;
    for (Node* child : scrollView->getInnerContainer()->getChildren()) {
        // Children of the container that are not buttons are passed over, so showAll and hideAll
        // move icons only.
        if (auto* button = dynamic_cast<ui::Button*>(child)) buttons.push_back(button);
    }
    return buttons;
}

void DecTypeScrollView::loadType(const std::vector<DecorateTypeConfigData>& list)
{
    records = list;
    Node* inner = scrollView->getInnerContainer();
    inner->removeAllChildren();
    // The old icons have just been removed, so the pointer must not outlive them.
    selectedIcon = nullptr;

    // Counts records, not created icons: a record whose button cannot be created leaves a gap, and
    // the others keep their places.
    const float n = static_cast<float>(records.size());
    Size last;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string picture = iconPicture(records[i], false);
        // Normal and pressed pictures are the same; the highlight comes only from
        // loadTextureNormal.
        ui::Button* icon = ui::Button::create(picture, picture);
        if (!icon) continue;
        inner->addChild(icon);
        const Size size = icon->getContentSize();
        const float at = static_cast<float>(i);
        if (direction == HORIZONTAL) {
            // With icons 100 wide the centres lie at 50, 160 and 270.
            icon->setPosition(size.width * 0.5f + (size.width + kRowGap) * at, size.height / 2.0f);
        } else {
            // Heights count up from the container's bottom, so the index is reversed to put the
            // first record on top. With three icons 100 high the centres lie at 280, 170 and 60.
            icon->setPosition(size.width / 2.0f + kColumnInset,
                              size.height * kColumnBottom + size.height * kColumnPitch * (n - 1.0f - at));
        }
        // The tag is the record's index, not the count of buttons, so it stays right after a
        // skipped record.
        icon->setTag(static_cast<int>(i));
        icon->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { _itemSelected(sender, type); });
        last = size;
    }

    const float barWidth = barSprite->getContentSize().width;
    if (direction == HORIZONTAL) {
        scrollView->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        // The last created icon stands for the size of all of them. Three icons 100 wide give 50 +
        // 110 * 3 = 380; an empty list gives 0.
        scrollView->setInnerContainerSize(Size(last.width * 0.5f + (last.width + kRowGap) * n, last.height));
        TiskVisibleRect::setPositionAdapted(barSprite, barWidth * 0.4f, visibleHeight() * 0.5f, BORDER_NONE,
                                            BORDER_NONE);
    } else {
        scrollView->setDirection(ui::ScrollView::Direction::VERTICAL);
        // Three icons 100 high give 10 + 330 = 340: the top icon ends at 330, and the bottom one
        // starts at 10.
        scrollView->setInnerContainerSize(Size(last.width, last.height * kColumnTop + last.height * kColumnPitch * n));
        barSprite->setPosition(barWidth * 0.5f, scrollView->getContentSize().height / 2.0f);
    }
}

void DecTypeScrollView::_itemSelected(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) return;
    auto* icon = dynamic_cast<ui::Button*>(sender);
    if (!icon) return;
    const int index = icon->getTag();
    if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return;
    const DecorateTypeConfigData record = records[index];

    if (icon == selectedIcon) {
        icon->loadTextureNormal(iconPicture(record, false));
        // Cleared before the report, so a callback that reloads or reselects is not undone.
        selectedIcon = nullptr;
        if (typeCallback) typeCallback(index, record, false);
        return;
    }
    // The old icon's tag is still a valid index, because loadType clears the selection whenever it
    // replaces the records.
    if (selectedIcon) selectedIcon->loadTextureNormal(iconPicture(records[selectedIcon->getTag()], false));
    icon->loadTextureNormal(iconPicture(record, true));
    // Stored before the callback, so getSelectedIcon already answers the new icon inside it.
    selectedIcon = icon;
    if (typeCallback) typeCallback(index, record, true);
}

void DecTypeScrollView::showAll()
{
    // The move is relative and exactly undoes one hideAll: on a 640-high screen that lifts the
    // icons by 1280 and this brings them down by 1280. Without a hideAll before it, the icons
    // would end below their places.
    const Vec2 drop(0.0f, -2.0f * visibleHeight());
    for (ui::Button* icon : icons()) {
        icon->setEnabled(false);
        icon->runAction(Sequence::create({EaseBounceOut::create(MoveBy::create(kDropSeconds, drop)),
                                          CallFunc::create([icon] { icon->setEnabled(true); })}));
    }
}

void DecTypeScrollView::hideAll()
{
    const Vec2 lift(0.0f, 2.0f * visibleHeight());
    for (ui::Button* icon : icons()) icon->setPosition(icon->getPosition() + lift);
}

void DecTypeScrollView::scrollToNext()
{
    if (direction == HORIZONTAL) return;
    // The 1 asks ListPaging for the next page and the -1 in scrollToPre for the one before; a
    // horizontal bar has already returned.
    scrollView->scrollToPercentVertical(ListPaging::pagedPercentVertical(scrollView, 1), ListPaging::kPageScrollSeconds,
                                        true);
}

void DecTypeScrollView::scrollToPre()
{
    if (direction == HORIZONTAL) return;
    scrollView->scrollToPercentVertical(ListPaging::pagedPercentVertical(scrollView, -1),
                                        ListPaging::kPageScrollSeconds, true);
}

int DecTypeScrollView::getPercent()
{
    const float percent =
        direction == HORIZONTAL ? scrollView->getScrolledPercentHorizontal() : scrollView->getScrolledPercentVertical();
    // The fraction is cut off, not rounded: 33.9 becomes 33.
    scrollPercent = static_cast<int>(percent);
    return scrollPercent;
}

void DecTypeScrollView::selectBtn(int index)
{
    auto* icon = dynamic_cast<ui::Button*>(scrollView->getInnerContainer()->getChildByTag(index));
    if (!icon || index < 0 || static_cast<std::size_t>(index) >= records.size()) {
        log("category bar: no icon %d", index);
        return;
    }
    // The view's box is in this layer's coordinates while the icon moves with the inner container,
    // so both are brought into world space before they are compared.
    const Rect box = scrollView->getBoundingBox();
    const Rect visible(convertToWorldSpace(box.origin), box.size);
    const Size size = icon->getContentSize();
    const Vec2 upper = icon->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.3f));
    const Vec2 lower = icon->convertToWorldSpace(Vec2(size.width * 0.5f, -size.height * 0.3f));
    // One of the two points inside the view is enough; an icon is refused only when both lie
    // outside.
    if (!visible.containsPoint(upper) && !visible.containsPoint(lower)) {
        log("touch no in scrollview");
        return;
    }
    icon->loadTextureNormal(iconPicture(records[index], true));
    selectedIcon = icon;
    if (typeCallback) typeCallback(index, records[index], true);
}

void DecTypeScrollView::_onButtonCallback(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    // Buttons are told apart by node name, and any other name is ignored. Both directions end in
    // the paging calls, so they have no effect on a horizontal bar.
    if (button->getName() == "up") {
        scrollToPre();
    } else if (button->getName() == "down") {
        scrollToNext();
    }
}
