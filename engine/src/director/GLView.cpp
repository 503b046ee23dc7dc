// The design-resolution arithmetic and the view factory.
#include "engine/director/GLView.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

namespace {

// Maps between window pixels and design coordinates, and feeds input to the director's event
// dispatcher. Each change of frame or design size goes through updateDesignResolution, which
// derives the scales and the centred viewport that the visible area and touch conversion rely on.
// Until a design size is set, it follows the frame size. Views come from a replaceable factory,
// held in a function-local static so that it exists on first use.
GLView::Factory& factory()
{
    static GLView::Factory f;
    return f;
}

}  // namespace

void GLView::setFactory(Factory f)
{
    factory() = std::move(f);
}

GLView* GLView::create(const std::string& title)
{
    if (factory()) return factory()(title);
    return createWithFrameSize(title, Size(960.0f, 640.0f));
}

GLView* GLView::createWithFrameSize(const std::string& title, const Size& framePixels)
{
    return createAutoreleased<GLView>(title, framePixels);
}

bool GLView::init(const std::string& title, const Size& framePixels)
{
    viewName_ = title;
    setFrameSize(framePixels);
    return true;
}

void GLView::setFrameSize(const Size& framePixels)
{
    frameSize_ = framePixels;
    updateDesignResolution();
}

// A size that is not positive is ignored and the previous resolution and policy stay in force.
void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.0f || height <= 0.0f) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    designSet_ = true;
    updateDesignResolution();
}

// With a 1000x600 frame and a 400x300 design the raw scales are 2.5 and 2. SHOW_ALL takes 2,
// giving an 800x600 viewport at (100, 0) with bars at the sides; NO_BORDER takes 2.5, giving
// 1000x750 at (0, -75), cropped above and below. Other policies keep both scales and fill the
// frame.
void GLView::updateDesignResolution()
{
    if (!designSet_) designSize_ = frameSize_;
    if (designSize_.width <= 0.0f || designSize_.height <= 0.0f) {
        scaleX_ = scaleY_ = 1.0f;
        viewport_ = Rect(Vec2::ZERO, frameSize_);
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    } else if (policy_ == ResolutionPolicy::SHOW_ALL) {
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    }
    float width = designSize_.width * scaleX_;
    float height = designSize_.height * scaleY_;
    viewport_ = Rect((frameSize_.width - width) / 2.0f, (frameSize_.height - height) / 2.0f, width, height);
}

Size GLView::getVisibleSize() const
{
    if (policy_ == ResolutionPolicy::NO_BORDER && designSet_) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

// In the NO_BORDER example above the visible size is 400x240, so the visible area starts at (0,
// 30) in design coordinates.
Vec2 GLView::getVisibleOrigin() const
{
    if (policy_ == ResolutionPolicy::NO_BORDER && designSet_) {
        Size visible = getVisibleSize();
        return Vec2((designSize_.width - visible.width) / 2.0f, (designSize_.height - visible.height) / 2.0f);
    }
    return Vec2::ZERO;
}

// Window y grows downwards and design y upwards, hence the flip before the viewport offset is
// removed. In the same example, window point (0, 600) becomes (0, 30), the visible origin.
Vec2 GLView::convertWindowToDesign(const Vec2& windowPixel) const
{
    float fromBottom = frameSize_.height - windowPixel.y;
    return Vec2((windowPixel.x - viewport_.origin.x) / scaleX_, (fromBottom - viewport_.origin.y) / scaleY_);
}

void GLView::handleTouchBegan(int id, const Vec2& windowPixel)
{
    Director::getInstance()->getEventDispatcher()->handleTouchBegan(id, convertWindowToDesign(windowPixel));
}

void GLView::handleTouchMoved(int id, const Vec2& windowPixel)
{
    Director::getInstance()->getEventDispatcher()->handleTouchMoved(id, convertWindowToDesign(windowPixel));
}

void GLView::handleTouchEnded(int id, const Vec2& windowPixel)
{
    Director::getInstance()->getEventDispatcher()->handleTouchEnded(id, convertWindowToDesign(windowPixel));
}

void GLView::handleTouchCancelled(int id, const Vec2& windowPixel)
{
    Director::getInstance()->getEventDispatcher()->handleTouchCancelled(id, convertWindowToDesign(windowPixel));
}

void GLView::handleKey(EventKeyboard::KeyCode code, bool pressed)
{
    Director::getInstance()->getEventDispatcher()->handleKey(code, pressed);
}

}  // namespace engine
