// A carousel of pages that the player swipes sideways: the page at the centre is drawn at one
// scale, the pages one page-width or more away at another, and the ones between in proportion.
// Releasing the finger snaps to a page (two rules, below) over 0.2 s.
//
// Pages are nodes laid side by side, `pageSize` apart and that size each (the view's content size
// until set), the current page centred; scaling acts on each page's first child. Laying out waits
// until the view is next drawn, a page is scrolled to, or doLayout is called.
//
// Release rules. By position (the default), with x the current page's x and h half a page width:
// x ≤ −h − 20 goes to the next page (the last stays); x ≤ h / 2 also goes to the next page, and
// from the last back to the first; x < 1.5 h stays; anything more goes back one (the first stays).
// By distance: d is how far the current page lies from its centred place; more than 10 points to
// the right goes back max(1, ⌊(h + d) / width⌋) pages, more than 10 to the left forward
// max(1, ⌊|d − h| / width⌋), clamped to the pages; otherwise it stays.
//
// A page width of 0 leaves scales and pages where they are. The view's anchor is its bottom-left
// corner. Touches follow ui::Widget (the view claims and swallows a touch that begins on it).
#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Widget.h"

class FlowPageView : public engine::ui::Widget {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(engine::Ref* sender, EventType type)>;
    using PageChangedCallback = std::function<void(long index)>;

    static constexpr float kSnapSeconds = 0.2f;
    // Steps longer than this mark the touch as a scroll.
    static constexpr float kScrollThreshold = 3.0f;

    static FlowPageView* create();
    bool init() override;

    void addPage(engine::Node* page);
    void removePage(engine::Node* page);
    void removeAllPages();
    const std::vector<engine::RefPtr<engine::Node>>& getPages() const { return pages; }
    long getCurrentPageIndex() const { return currentPage; }

    // Starts a scroll that centres the page over 0.2 s, or over `seconds` (0 or less: at once);
    // an index outside the pages is ignored.
    void scrollToPage(long index);
    void scrollToPageAnimation(int index, float seconds);
    bool isAutoScrolling() const { return autoScrolling; }

    // The scales of the pages' first children from where the pages stand.
    void refresh();
    // Lays the pages out now when something changed since the last layout.
    void doLayout();

    // Called whenever a scroll to a page starts.
    PageChangedCallback pageChangedCallback;
    // TURNING when a scroll to a page has finished.
    void addEventListener(EventCallback callback) { eventCallback = std::move(callback); }

    void setPagesOffset(const engine::Vec2& offset);
    const engine::Vec2& getPagesOffset() const { return pagesOffset; }
    void setPageSize(const engine::Size& size);
    const engine::Size& getPageSize() const { return pageSize; }
    void setScales(float centerScale, float sideScale);
    float getCenterScale() const { return centerScale; }
    float getSideScale() const { return sideScale; }
    void setSnapByPosition(bool byPosition) { snapByPosition = byPosition; }
    bool isSnapByPosition() const { return snapByPosition; }
    // The current touch has moved the pages by more than 3 points in one step.
    bool isScrolled() const { return scrolled; }

    void setContentSize(const engine::Size& size) override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, bool parentTransformChanged) override;
    void update(float deltaSeconds) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    FlowPageView() = default;

    void updateAllPagesSize();
    void updateAllPagesPosition();
    // Moves the pages by dx, held so that neither end page passes the centre.
    void scrollPages(float dx);
    void handleReleaseLogic();

private:
    float _centredX() const;
    void _movePages(float dx);
    void _startScroll(long index, float seconds);
    void _finishScroll();
    long _releaseTargetByPosition() const;
    long _releaseTargetByDistance() const;

    std::vector<engine::RefPtr<engine::Node>> pages;
    long currentPage = 0;
    bool layoutDirty = true;

    engine::Vec2 pagesOffset;
    engine::Size pageSize;
    float sideScale = 1.0f;
    float centerScale = 1.0f;
    bool scrolled = false;
    bool snapByPosition = true;

    bool autoScrolling = false;
    float autoScrollDistance = 0.0f;  // signed, still to go
    float autoScrollSpeed = 0.0f;     // points per second

    EventCallback eventCallback;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
