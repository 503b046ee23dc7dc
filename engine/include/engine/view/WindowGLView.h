// The desktop view: an SDL2 window of the frame size with a GLES 2 context. Its events become the
// engine's input: the left mouse button is the one touch, Escape and Backspace are the Back key,
// and closing the window ends the view. Minimising and restoring are reported to a handler (the
// host turns them into the application's background and foreground).
#pragma once

#include <functional>
#include <memory>

#include "engine/view/ContextGLView.h"

namespace engine {

class SdlWindow;

class WindowGLView : public ContextGLView {
public:
    // Autoreleased; null (logged) when no window can be opened.
    static WindowGLView* create(const std::string& title, const Size& framePixels);
    bool init(const std::string& title, const Size& framePixels);

    void pollEvents() override;
    void end() override;
    // Called with true when the window is minimised, false when it comes back.
    void setMinimizedHandler(std::function<void(bool minimized)> handler) { minimizedHandler_ = std::move(handler); }

protected:
    WindowGLView() = default;

private:
    // Window coordinates to framebuffer pixels (they differ on high-density screens).
    Vec2 toPixels(int x, int y) const;

    SdlWindow* window_ = nullptr;  // owned as the view's context
    bool touching_ = false;
    bool minimized_ = false;
    std::function<void(bool)> minimizedHandler_;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
