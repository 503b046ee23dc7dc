// ScrollView geometry and its scrolls: the container's size and bounds, edges and percentages,
// scrolls over time, and drawing clipped to the view. Touches, dragging and inertia live in
// ScrollViewTouch.cpp.
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/actions/Easing.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// Scrolls by moving one inner container inside a view of fixed size. Positions are those of the
// container's bottom-left corner: each axis runs from a minimum of zero or less up to 0, with the
// top at minY() and the left at 0. Jumps and timed scrolls both end in moveContainerTo(), which
// reports a move only when the position changes. Timed scrolls store their start, target and
// duration, and stepScroll() works out each position from these. Drawing is clipped by a scissor
// where the view stays upright, otherwise by a stencil.
ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    innerContainer_ = Node::create();
    innerContainer_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Named through Node so that the container becomes a child of the view itself, whatever an
    // override of addChild() does.
    Node::addChild(innerContainer_);
    // Nested widgets pass their touches to this view; the view itself hands nothing further up.
    setPropagateTouchEvents(false);
    return true;
}

void ScrollView::setContentSize(const Size& size)
{
    // Read before the base call overwrites it; fitInnerContainer() needs the old height to find
    // the gap at the top.
    float oldViewHeight = getContentSize().height;
    Widget::setContentSize(size);
    // The size can be set before init() has made the container.
    if (innerContainer_) fitInnerContainer(oldViewHeight);
}

// The request is stored apart from the fitted size, so a view that grows and shrinks again returns
// to it.
void ScrollView::setInnerContainerSize(const Size& size)
{
    requestedInnerSize_ = size;
    fitInnerContainer(getContentSize().height);
}

void ScrollView::fitInnerContainer(float oldViewHeight)
{
    const Size& view = getContentSize();
    // The container is never smaller than the view, so the position bounds never rise above 0.
    Size fitted(std::max(requestedInnerSize_.width, view.width), std::max(requestedInnerSize_.height, view.height));
    Vec2 position = innerContainer_->getPosition();
    // The container's top stays as far below the view's top as it was.
    float topGap = oldViewHeight - (position.y + innerContainer_->getContentSize().height);
    // A view 100 high with a container of 300 at -200 shows the top, gap 0. Growing the view to
    // 150 gives 150 - 0 - 300 = -150, which is the top again.
    position.y = view.height - topGap - fitted.height;
    innerContainer_->setContentSize(fitted);
    innerContainer_->setPosition(position);
    onInnerContainerMoved();
}

const Size& ScrollView::getInnerContainerSize() const
{
    return innerContainer_->getContentSize();
}

// Sets the position as given, without clamping, so the container can be placed out of bounds.
void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    innerContainer_->setPosition(position);
    onInnerContainerMoved();
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return innerContainer_->getPosition();
}

// A view 100 wide over a container of 300 gives -200; with equal widths nothing can scroll and it
// is 0.
float ScrollView::minX() const
{
    return std::min(0.0f, getContentSize().width - getInnerContainerSize().width);
}

float ScrollView::minY() const
{
    return std::min(0.0f, getContentSize().height - getInnerContainerSize().height);
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const
{
    return {std::clamp(position.x, minX(), 0.0f), std::clamp(position.y, minY(), 0.0f)};
}

// Out of bounds means that clamping would change the position on either axis.
bool ScrollView::isOutOfBounds() const
{
    return clampToBounds(getInnerContainerPosition()) != getInnerContainerPosition();
}

void ScrollView::moveContainerTo(const Vec2& position)
{
    if (position == getInnerContainerPosition()) return;
    setInnerContainerPosition(position);
}

void ScrollView::scrollToTop(float seconds, bool attenuated)
{
    startScroll({getInnerContainerPosition().x, minY()}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated)
{
    startScroll({getInnerContainerPosition().x, 0.0f}, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated)
{
    startScroll({0.0f, getInnerContainerPosition().y}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated)
{
    startScroll({minX(), getInnerContainerPosition().y}, seconds, attenuated);
}

// 0 is the top and 100 the bottom, so the factor is turned round: with minY() at -200, 25 percent
// gives -150. Values outside 0 to 100 are clamped.
void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    float y = minY() * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f);
    startScroll({getInnerContainerPosition().x, y}, seconds, attenuated);
}

// Runs the same way as the position, from 0 at the left: with minX() at -200, 25 percent gives
// -50.
void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    float x = minX() * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startScroll({x, getInnerContainerPosition().y}, seconds, attenuated);
}

void ScrollView::jumpToTop()
{
    // Stopped first, or the next step of a running scroll would move the container away again.
    stopAutoScroll();
    moveContainerTo({getInnerContainerPosition().x, minY()});
}

void ScrollView::jumpToBottom()
{
    stopAutoScroll();
    moveContainerTo({getInnerContainerPosition().x, 0.0f});
}

void ScrollView::jumpToLeft()
{
    stopAutoScroll();
    moveContainerTo({0.0f, getInnerContainerPosition().y});
}

void ScrollView::jumpToRight()
{
    stopAutoScroll();
    moveContainerTo({minX(), getInnerContainerPosition().y});
}

// The inverse of scrollToPercentVertical(): -150 in a range of 200 gives 25. The result is not
// clamped, so -220, past the top, gives -10.
float ScrollView::getScrolledPercentVertical() const
{
    float range = -minY();
    // Nothing to scroll counts as 0 percent and avoids a division by zero.
    if (range <= 0.0f) return 0.0f;
    return (getInnerContainerPosition().y + range) / range * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const
{
    float range = -minX();
    if (range <= 0.0f) return 0.0f;
    return -getInnerContainerPosition().x / range * 100.0f;
}

void ScrollView::startScroll(const Vec2& target, float seconds, bool attenuated)
{
    // Ends any earlier motion and clears its velocity, so the two do not move the container
    // together.
    stopAutoScroll();
    // Without a duration the move happens at once, so stepScroll() never divides by zero.
    if (seconds <= 0.0f) {
        moveContainerTo(target);
        return;
    }
    motion_ = Motion::SCROLL;
    scrollStart_ = getInnerContainerPosition();
    scrollTarget_ = target;
    scrollSeconds_ = seconds;
    scrollElapsed_ = 0.0;
    scrollAttenuated_ = attenuated;
    ensureStepping();
}

void ScrollView::stepScroll(float seconds)
{
    scrollElapsed_ += seconds;
    // Frame steps of 1/60 s add up to a hair under whole seconds in floats; do not make a scroll
    // of one second wait a frame for that hair.
    constexpr double kTolerance = 1e-5;
    float t =
        scrollElapsed_ + kTolerance >= scrollSeconds_ ? 1.0f : static_cast<float>(scrollElapsed_ / scrollSeconds_);
    float progress = scrollAttenuated_ ? easing::cubicOut(t) : t;
    // Each position comes from start and target, not from the last one, so rounding does not build
    // up. The final step uses the target itself and lands on it exactly.
    moveContainerTo(t >= 1.0f ? scrollTarget_ : scrollStart_ + (scrollTarget_ - scrollStart_) * progress);
    if (t >= 1.0f) motion_ = Motion::NONE;
}

// The container stays where it is, even out of bounds.
void ScrollView::stopAutoScroll()
{
    motion_ = Motion::NONE;
    velocity_ = Vec2::ZERO;
}

namespace {

// The view's rectangle stays a rectangle on screen: unturned, mirrored, or turned by 90° steps.
bool isAxisAligned(const AffineTransform& t)
{
    return (t.b == 0.0f && t.c == 0.0f) || (t.a == 0.0f && t.d == 0.0f);
}

// The four corners are transformed one by one, so the quad keeps any turn or skew of the view.
Quad solidQuad(const AffineTransform& t, const Size& size)
{
    const Color4B white(255, 255, 255, 255);
    Quad quad;
    quad.bottomLeft = {t.applyToPoint({0.0f, 0.0f}), white, {0.0f, 0.0f}};
    quad.bottomRight = {t.applyToPoint({size.width, 0.0f}), white, {1.0f, 0.0f}};
    quad.topLeft = {t.applyToPoint({0.0f, size.height}), white, {0.0f, 1.0f}};
    quad.topRight = {t.applyToPoint({size.width, size.height}), white, {1.0f, 1.0f}};
    return quad;
}

}  // namespace

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged)
{
    if (!isVisible()) return;
    // Without clipping or a renderer the children are visited as in any widget.
    if (!renderer || !clippingEnabled_) {
        Widget::visit(renderer, parentTransform, parentTransformChanged);
        return;
    }
    AffineTransform toWorld = (parentTransform * getNodeToParentTransform()).toAffine();
    Rect local(Vec2::ZERO, getContentSize());
    if (isAxisAligned(toWorld)) {
        // A scissor is an upright rectangle on screen, so it fits only the axis-aligned case. The
        // push and pop must enclose the visit, or later nodes would be clipped too.
        renderer->pushScissor(toWorld.applyToRect(local));
        Widget::visit(renderer, parentTransform, parentTransformChanged);
        renderer->popScissor();
        return;
    }
    // If the stencil clip cannot begin, the content is drawn unclipped rather than left out.
    if (!renderer->beginStencilClip(1.0f)) {
        Widget::visit(renderer, parentTransform, parentTransformChanged);
        return;
    }
    Quad area = solidQuad(toWorld, getContentSize());
    // Drawn between beginStencilClip() and beginStencilContent(), this quad is the clip's shape,
    // not a visible picture.
    renderer->drawQuads(nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &area, 1);
    renderer->beginStencilContent(false);
    Widget::visit(renderer, parentTransform, parentTransformChanged);
    renderer->endStencilClip();
}

}  // namespace engine::ui
