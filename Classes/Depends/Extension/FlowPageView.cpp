// FlowPageView: pages are moved directly (no inner container); the scales follow every move. A
// scroll to a page covers the remaining distance at a constant speed and ends exactly on it.
#include "FlowPageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"

using namespace engine;

namespace {

// A release nearer than this to the centred place keeps the page (the distance rule).
constexpr float kStayDistance = 10.0f;
// The position rule's margin past half a page to the left.
constexpr float kNextMargin = 20.0f;

}  // namespace

FlowPageView* FlowPageView::create()
{
    return createAutoreleased<FlowPageView>();
}

bool FlowPageView::init()
{
    if (!Widget::init()) return false;
    // Like a scroll view, the view is placed by its bottom-left corner.
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The frame tick calls update(), which carries a running scroll; without it a timed scroll
    // would start and never move.
    scheduleUpdate();
    return true;
}

void FlowPageView::addPage(Node* page)
{
    // A null page is ignored. Nothing is placed here: the dirty flag leaves that to the next
    // doLayout(), so adding ten pages costs one layout.
    if (!page) return;
    if (page->getParent()) {
        log("page view: a page that already has a parent is not added");
        return;
    }
    pages.emplace_back(page);
    addChild(page);
    layoutDirty = true;
}

void FlowPageView::removePage(Node* page)
{
    const auto found = std::find(pages.begin(), pages.end(), page);
    if (found == pages.end()) return;
    // Detached before the erase, while the list's RefPtr still keeps the page alive. currentPage
    // may now point past the end until doLayout() clamps it.
    removeChild(page);
    pages.erase(found);
    layoutDirty = true;
}

void FlowPageView::removeAllPages()
{
    for (const RefPtr<Node>& page : pages) removeChild(page.get());
    pages.clear();
    layoutDirty = true;
}

void FlowPageView::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    layoutDirty = true;
}

void FlowPageView::setPagesOffset(const Vec2& offset)
{
    pagesOffset = offset;
    layoutDirty = true;
}

void FlowPageView::setPageSize(const Size& size)
{
    pageSize = size;
    layoutDirty = true;
}

void FlowPageView::setScales(float center, float side)
{
    centerScale = center;
    sideScale = side;
    // Scales don't affect where pages stand, so they are applied at once and no layout is asked
    // for.
    refresh();
}

void FlowPageView::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged)
{
    // Layout comes before the base class draws the children, so pending changes already show in
    // this frame.
    doLayout();
    Widget::visit(renderer, parentTransform, parentTransformChanged);
}

void FlowPageView::doLayout()
{
    if (!layoutDirty) return;
    // Only a size of zero in both directions counts as unset.
    if (pageSize.width == 0.0f && pageSize.height == 0.0f) pageSize = getContentSize();
    const long last = static_cast<long>(pages.size()) - 1;
    // After a removal the index falls back to the last page: 4 with three pages left becomes 2.
    // The empty case is split off because `last` is then -1, and std::clamp must not get an upper
    // bound below the lower one.
    currentPage = pages.empty() ? 0 : std::clamp(currentPage, 0L, last);
    // Positions come before refresh(), which derives the scales from them.
    updateAllPagesPosition();
    updateAllPagesSize();
    refresh();
    layoutDirty = false;
}

float FlowPageView::_centredX() const
{
    // The x at which a page's left edge stands when centred: a view 600 wide with pages of 400
    // gives 100.
    return (getContentSize().width - pageSize.width) / 2.0f;
}

void FlowPageView::updateAllPagesPosition()
{
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The index is made signed before subtracting, as pages left of the current one need
        // negative steps. With page 1 current, width 400 and centre 100, pages 0 to 2 stand at
        // -300, 100 and 500.
        const float steps = static_cast<float>(static_cast<long>(i) - currentPage);
        pages[i]->setPosition(steps * pageSize.width + _centredX() + pagesOffset.x, pagesOffset.y);
    }
}

void FlowPageView::updateAllPagesSize()
{
    for (const RefPtr<Node>& page : pages) page->setContentSize(pageSize);
}

void FlowPageView::refresh()
{
    const float width = pageSize.width;
    // Guards the division by the width below.
    if (width <= 0.0f) return;
    for (const RefPtr<Node>& page : pages) {
        if (page->getChildrenCount() == 0) continue;
        const float distance = std::fabs(page->getPositionX() - _centredX());
        // With width 400, centre scale 1 and side scale 0.8, a page 100 off the centre gets 1 -
        // 0.25 * 0.2 = 0.95. At exactly one width both branches give the side scale, so nothing
        // jumps.
        const float scale = distance > width ? sideScale : centerScale - distance / width * (centerScale - sideScale);
        page->getChildren().front()->setScale(scale);
    }
}

// Finger drags and timed scrolls both move the pages through here, which keeps the scales in step
// with the positions.
void FlowPageView::_movePages(float dx)
{
    for (const RefPtr<Node>& page : pages) page->setPositionX(page->getPositionX() + dx);
    refresh();
}

void FlowPageView::scrollPages(float dx)
{
    if (pages.empty()) return;
    // Tested before dx is held at the ends, so pushing against an end page still marks the touch
    // as a scroll.
    if (std::fabs(dx) > kScrollThreshold) scrolled = true;
    const float margin = _centredX();
    const float width = getContentSize().width;
    if (dx < 0.0f) {
        // The last page comes no further left than the centre.
        const float rightEdge = pages.back()->getPositionX() + pageSize.width;
        // With view 600, margin 100 and the last page at 130, its right edge is 530; a dx of -50
        // is cut to -30 and the page stops at 100.
        if (rightEdge + margin + dx <= width) dx = width - margin - rightEdge;
    } else if (dx > 0.0f) {
        const float leftEdge = pages.front()->getPositionX();
        if (leftEdge - margin + dx >= 0.0f) dx = margin - leftEdge;
    }
    _movePages(dx);
}

void FlowPageView::scrollToPage(long index)
{
    _startScroll(index, kSnapSeconds);
}

void FlowPageView::scrollToPageAnimation(int index, float seconds)
{
    _startScroll(index, seconds);
}

void FlowPageView::_startScroll(long index, float seconds)
{
    // Must run while currentPage is still the old page. Were the index set first, a pending layout
    // would put the target at the centre straight away and leave nothing to glide.
    doLayout();
    if (index < 0 || index >= static_cast<long>(pages.size())) return;
    currentPage = index;
    // Signed: a target at 500 with its centre at 100 gives -400, which over 0.2 s is 2000 points
    // per second. A call during a running scroll replaces its distance and speed, and the replaced
    // scroll never reports TURNING.
    autoScrollDistance = _centredX() - pages[static_cast<std::size_t>(index)]->getPositionX();
    // The callback below may drop the last outside reference to the view, and members are still
    // used after it.
    RefPtr<FlowPageView> hold(this);
    // No time at all (or no sense) jumps there at once instead of dividing by it.
    const bool jump = !(seconds > 0.0f) || !std::isfinite(seconds);
    autoScrollSpeed = jump ? 0.0f : std::fabs(autoScrollDistance) / seconds;
    autoScrolling = !jump;
    // Called after the scroll state is set, so the callback already sees the new page index and
    // isAutoScrolling(). It also fires when the target is the page already current.
    if (pageChangedCallback) pageChangedCallback(index);
    if (jump) {
        _movePages(autoScrollDistance);
        autoScrollDistance = 0.0f;
        _finishScroll();
    }
}

void FlowPageView::update(float deltaSeconds)
{
    if (!autoScrolling) return;
    const float step = autoScrollSpeed * deltaSeconds;
    // The last step is cut to what remains: with 10 points left and a step of 33, the pages move
    // 10. A distance of zero finishes here on the next frame.
    if (step >= std::fabs(autoScrollDistance)) {
        _movePages(autoScrollDistance);
        // Cleared before _finishScroll(), because its listener may start a new scroll whose
        // distance must survive.
        autoScrollDistance = 0.0f;
        _finishScroll();
        return;
    }
    const float move = autoScrollDistance < 0.0f ? -step : step;
    _movePages(move);
    // `move` has the sign of the distance, so subtracting it shrinks the remainder toward zero
    // from either side.
    autoScrollDistance -= move;
}

void FlowPageView::_finishScroll()
{
    // Reset before the callback, so a scroll started by the listener keeps its flag.
    autoScrolling = false;
    if (eventCallback) {
        RefPtr<FlowPageView> hold(this);
        eventCallback(this, EventType::TURNING);
    }
}

bool FlowPageView::onTouchBegan(Touch* touch, Event* event)
{
    scrolled = false;
    doLayout();
    return Widget::onTouchBegan(touch, event);
}

void FlowPageView::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    scrollPages(touch->getDelta().x);
}

void FlowPageView::onTouchEnded(Touch* touch, Event* event)
{
    // Keeps the view alive through the snap, should something run by the base handler release it.
    RefPtr<FlowPageView> hold(this);
    Widget::onTouchEnded(touch, event);
    handleReleaseLogic();
}

void FlowPageView::onTouchCancelled(Touch* touch, Event* event)
{
    RefPtr<FlowPageView> hold(this);
    Widget::onTouchCancelled(touch, event);
    handleReleaseLogic();
}

void FlowPageView::handleReleaseLogic()
{
    // Pages added or removed since the last frame are laid out first, so the current page exists.
    doLayout();
    if (pages.empty() || pageSize.width <= 0.0f) return;
    // Every release that gets here starts a scroll, even when the rule keeps the page: that is
    // what brings a half-dragged page back to the centre.
    scrollToPage(snapByPosition ? _releaseTargetByPosition() : _releaseTargetByDistance());
}

// With a page width of 400, half is 200: x up to -220 goes forward but stops at the last page,
// above that up to 100 goes forward and wraps, between 100 and 300 stays, and 300 or more goes
// back. The tests run from left to right, so their order matters.
long FlowPageView::_releaseTargetByPosition() const
{
    const long last = static_cast<long>(pages.size()) - 1;
    const float x = pages[static_cast<std::size_t>(currentPage)]->getPositionX();
    const float half = pageSize.width / 2.0f;
    if (x <= -half - kNextMargin) return std::min(currentPage + 1, last);
    // Kept as it has always been: from here the last page goes round to the first.
    if (x <= 0.5f * half) return currentPage < last ? currentPage + 1 : 0;
    if (x < 1.5f * half) return currentPage;
    return std::max(currentPage - 1, 0L);
}

long FlowPageView::_releaseTargetByDistance() const
{
    const long last = static_cast<long>(pages.size()) - 1;
    const float width = pageSize.width;
    const float half = width / 2.0f;
    const float d = pages[static_cast<std::size_t>(currentPage)]->getPositionX() - (_centredX() + pagesOffset.x);
    if (d > kStayDistance) {
        // Adding half a width rounds to the nearest page: at width 400, d = 450 gives 1 and d =
        // 650 gives 2. The max makes a short drag of 15, which rounds to 0, still turn one page.
        const long back = std::max(1L, static_cast<long>(std::floor((half + d) / width)));
        return std::max(currentPage - back, 0L);
    }
    if (d < -kStayDistance) {
        const long forward = std::max(1L, static_cast<long>(std::floor(std::fabs(d - half) / width)));
        return std::min(currentPage + forward, last);
    }
    return currentPage;
}
