// The view the director draws into: the frame in pixels, the design resolution the game lays out
// in, and the mapping between them (the viewport, the visible part of the design space, and window
// pixels to design points). This base has no GL context; backends (an SDL window, a headless EGL
// surface) derive from it, and a host installs a factory so `GLView::create(title)` makes its kind.
// Without a factory `create` makes a plain view of 960 × 640 pixels, as logic tests want.
//
// Policies: NO_BORDER scales uniformly until the design area covers the frame (the part that
// sticks out is cut; the visible size and origin tell what remains), SHOW_ALL scales until it fits
// (bars at two sides), EXACT_FIT stretches each axis.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/input/EventKeyboard.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT = 0, NO_BORDER = 1, SHOW_ALL = 2 };

class GLView : public Ref {
public:
    // Makes an autoreleased view for a window title (null on failure).
    using Factory = std::function<GLView*(const std::string& title)>;

    static void setFactory(Factory factory);
    static GLView* create(const std::string& title);
    // A plain view without a context.
    static GLView* createWithFrameSize(const std::string& title, const Size& framePixels);
    bool init(const std::string& title, const Size& framePixels);

    const std::string& getViewName() const { return viewName_; }

    // The frame in pixels; setting it re-applies the design resolution.
    virtual void setFrameSize(const Size& framePixels);
    const Size& getFrameSize() const { return frameSize_; }

    // Without a call the design size is the frame size (one point per pixel).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design space on screen: its size and bottom-left corner, in points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    // Where the design area lies in the frame, in pixels from the bottom-left (may exceed it).
    const Rect& getViewport() const { return viewport_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Window pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 convertWindowToDesign(const Vec2& windowPixel) const;

    // Input entry points for backends: window pixels, converted and handed to the dispatcher.
    void handleTouchBegan(int id, const Vec2& windowPixel);
    void handleTouchMoved(int id, const Vec2& windowPixel);
    void handleTouchEnded(int id, const Vec2& windowPixel);
    void handleTouchCancelled(int id, const Vec2& windowPixel);
    void handleKey(EventKeyboard::KeyCode code, bool pressed);

    // The backend's part; the plain view has no window.
    virtual bool isOpenGLReady() const { return false; }
    virtual void swapBuffers() {}
    // Delivers the platform's pending events (input through the handle* entry points).
    virtual void pollEvents() {}
    virtual bool windowShouldClose() const { return closeRequested_; }
    // Closes the window; afterwards `windowShouldClose` answers true.
    virtual void end() { closeRequested_ = true; }

protected:
    GLView() = default;

private:
    void updateDesignResolution();

    std::string viewName_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    bool designSet_ = false;
    Rect viewport_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool closeRequested_ = false;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
