// TiskVisibleRect: the design resolution it sets has the frame's own aspect ratio, so the engine's
// no-border policy scales uniformly, crops nothing and leaves the visible origin at (0, 0).
#include "TiskVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Node.h"

using namespace engine;

// setupVisibleRect writes the first four of these together, once its checks have passed. The
// placement methods below take only the offset from here and ask the Director for the visible size
// on each call, so a design resolution changed elsewhere would move the edges but not the offset.
Size TiskVisibleRect::designSize_;
Size TiskVisibleRect::realDesignSize_;
float TiskVisibleRect::realDesignScale_ = 1.0f;
Vec2 TiskVisibleRect::designOffset_;
Size TiskVisibleRect::frameSize_;

namespace {

Size visibleSize()
{
    return Director::getInstance()->getVisibleSize();
}

}  // namespace

void TiskVisibleRect::setupVisibleRect(float width, float height)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) {
        log("layout: no GL view to fit %g x %g onto", width, height);
        return;
    }
    Size frame = view->getFrameSize();
    // Written so that NaN sizes are refused too.
    if (!(width > 0.0f && height > 0.0f && frame.width > 0.0f && frame.height > 0.0f)) {
        log("layout: cannot fit %g x %g onto a frame of %g x %g", width, height, frame.width, frame.height);
        return;
    }
    designSize_ = Size(width, height);
    float scaleX = frame.width / width;
    float scaleY = frame.height / height;
    // The smaller ratio is the one at which both sides fit. A 960 × 640 design on a 1920 × 1080
    // frame gives 2 and 1.6875, so 1.6875 is used: the visible area becomes about 1137.8 × 640
    // points and the offset about (88.9, 0).
    float scale = scaleX <= scaleY ? scaleX : scaleY;
    realDesignScale_ = 1.0f / scale;
    realDesignSize_ = Size(frame.width / scale, frame.height / scale);
    designOffset_ = Vec2((realDesignSize_.width - width) * 0.5f, (realDesignSize_.height - height) * 0.5f);
    view->setDesignResolutionSize(realDesignSize_.width, realDesignSize_.height, ResolutionPolicy::NO_BORDER);
}

void TiskVisibleRect::setPosition(Node* node, float x, float y, int bx, int by)
{
    const Size& size = node->getContentSize();
    const Vec2& anchor = node->getAnchorPoint();
    Size visible = visibleSize();
    Vec2 position(x, y);
    // BORDER_NONE is 1, not 0: passing 0, or a flag of the other axis, matches no branch and
    // leaves the coordinate without the offset.
    if (bx & BORDER_NONE) {
        position.x = x + designOffset_.x;
    } else if (bx & BORDER_LEFT) {
        position.x = x + size.width * anchor.x;
    } else if (bx & BORDER_RIGHT) {
        // With a visible width of 1000, x = 10 and a node 100 wide anchored at 0.5, this gives
        // 940, which puts the right side at 990. The node's scale does not enter the sum.
        position.x = visible.width - x - size.width * (1.0f - anchor.x);
    }
    if (by & BORDER_NONE) {
        position.y = y + designOffset_.y;
    } else if (by & BORDER_BOTTOM) {
        position.y = y + size.height * anchor.y;
    } else if (by & BORDER_TOP) {
        position.y = visible.height - y - size.height * (1.0f - anchor.y);
    }
    node->setPosition(position);
}

void TiskVisibleRect::setPosition(Node* node, const Vec2& point, int bx, int by)
{
    setPosition(node, point.x, point.y, bx, by);
}

Vec2 TiskVisibleRect::getPosition(float x, float y, int bx, int by)
{
    Size visible = visibleSize();
    Vec2 position(x, y);
    if (bx & BORDER_NONE) {
        position.x = x + designOffset_.x;
    } else if (bx & BORDER_RIGHT) {
        position.x = visible.width - x;
    }
    if (by & BORDER_NONE) {
        position.y = y + designOffset_.y;
    } else if (by & BORDER_TOP) {
        position.y = visible.height - y;
    }
    return position;
}

Vec2 TiskVisibleRect::getPositionAdapted(const Vec2& point, int bx, int by)
{
    // The offset goes on first, so LEFT takes it off again and RIGHT adds it a second time. With
    // an offset of 88.9 in a visible width of 1137.8, a design x of 950 becomes 1127.8, still 10
    // from the right edge. Unlike in setPosition, passing no bit acts as NONE.
    Vec2 position = point + designOffset_;
    if (bx & BORDER_LEFT) {
        position.x -= designOffset_.x;
    } else if (bx & BORDER_RIGHT) {
        position.x += designOffset_.x;
    }
    if (by & BORDER_TOP) {
        position.y += designOffset_.y;
    } else if (by & BORDER_BOTTOM) {
        position.y -= designOffset_.y;
    }
    return position;
}

void TiskVisibleRect::setPositionAdapted(Node* node, float x, float y, int bx, int by)
{
    node->setPosition(getPositionAdapted(Vec2(x, y), bx, by));
}

void TiskVisibleRect::setPositionAdapted(Node* node, const Vec2& point, int bx, int by)
{
    node->setPosition(getPositionAdapted(point, bx, by));
}

Rect TiskVisibleRect::getRectAdapted(float x, float y, float width, float height, int bx, int by)
{
    return Rect(getPositionAdapted(Vec2(x, y), bx, by), Size(width, height));
}

Rect TiskVisibleRect::getRectAdapted(const Rect& rect, int bx, int by)
{
    return Rect(getPositionAdapted(rect.origin, bx, by), rect.size);
}

// The offset is not included, so the result is a design coordinate and needs it added before use
// as a screen position.
Vec2 TiskVisibleRect::getDesignCenter()
{
    return Vec2(designSize_.width * 0.5f, designSize_.height * 0.5f);
}

Vec2 TiskVisibleRect::getCenterOfScene()
{
    Size visible = visibleSize();
    return Vec2(visible.width * 0.5f, visible.height * 0.5f);
}

Rect TiskVisibleRect::getMoveRect(Node* node)
{
    const Size& size = node->getContentSize();
    const Vec2& anchor = node->getAnchorPoint();
    Size visible = visibleSize();
    // A 100 × 100 node anchored at its middle in a visible area of 1000 × 640 gives (50, 50, 950,
    // 590). The last two are upper limits, not extents, and fall below the first two when the node
    // is larger than the visible area.
    return Rect(size.width * anchor.x, size.height * anchor.y, visible.width - size.width * (1.0f - anchor.x),
                visible.height - size.height * (1.0f - anchor.y));
}
