// The desktop backend: an SDL2 window with a GLES 2 context. On X11 SDL is told to make the
// context through EGL (Mesa's GLX offers no ES configuration under Xvfb, while EGL does). The
// screen is the window's own framebuffer (0), with depth 24 and stencil 8 asked for.
#pragma once

#include <memory>
#include <string>

#include "engine/render/GLContext.h"

struct SDL_Window;

namespace engine {

class SdlWindow final : public GLContext {
public:
    // Opens the window and makes its context current; null and one log line on failure.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int widthInPixels, int heightInPixels);
    ~SdlWindow() override;

    void swapBuffers() override;
    unsigned int getScreenFramebuffer() const override { return 0; }
    int getScreenWidth() const override;
    int getScreenHeight() const override;
    bool recreate() override;

    SDL_Window* getWindow() const { return window_; }
    unsigned int getWindowId() const;

protected:
    bool makeCurrentImpl() override;

private:
    SdlWindow() = default;
    bool createContext();
    void destroyContext();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
