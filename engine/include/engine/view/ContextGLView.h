// A view that owns a GL context and the renderer drawing into it: the base of the window view
// (WindowGLView, SDL2) and the headless view (HeadlessGLView, EGL). Made, it becomes the
// director's renderer and installs the draw hooks (a frame begins on the screen through the
// director's view's viewport and design size, and ends flushed); destroyed, it takes them back.
//
// For screenshots of the last frame, a view can keep a copy of every frame before presenting it
// (a window's back buffer is undefined after the swap).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/GLView.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

namespace engine {

class ContextGLView : public GLView {
public:
    GLContext* getContext() const { return context_.get(); }
    Renderer* getRenderer() const { return renderer_.get(); }

    bool isOpenGLReady() const override { return true; }
    void swapBuffers() override;

    void setCapturingFrames(bool capturing) { capturing_ = capturing; }
    // The last presented frame (or, without capturing, what the screen holds now), upright, as PNG
    // or JPEG by the extension.
    bool saveLastFrame(const std::string& path);

protected:
    ContextGLView() = default;
    ~ContextGLView() override;
    // Takes a current context, makes the renderer and attaches both to the director.
    bool initWithContext(const std::string& title, std::unique_ptr<GLContext> context);

private:
    std::unique_ptr<GLContext> context_;
    std::unique_ptr<Renderer> renderer_;
    bool capturing_ = false;
    std::vector<std::uint8_t> lastFrame_;
};

}  // namespace engine
