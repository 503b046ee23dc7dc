// The headless view: an EGL surfaceless context whose screen is a framebuffer of the frame size.
// Events never come; the view closes only when told to. A new frame size makes the screen anew
// at that size, as a phone's surface changes size.
#pragma once

#include "engine/view/ContextGLView.h"

namespace engine {

class HeadlessGLView : public ContextGLView {
public:
    // Autoreleased; null (logged) without headless GL.
    static HeadlessGLView* create(const std::string& title, const Size& framePixels);
    bool init(const std::string& title, const Size& framePixels);

    // Keeps the old size (logged) when the screen cannot be made at the new one.
    void setFrameSize(const Size& framePixels) override;

protected:
    HeadlessGLView() = default;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
