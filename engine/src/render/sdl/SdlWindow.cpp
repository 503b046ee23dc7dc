// SDL2 window and GLES 2 context. SDL's video subsystem is started here and stopped when the
// window closes.
#include "render/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

// Opens an SDL window with a GLES 2 context and answers for its size, buffer swaps and context
// changes. open() starts the video subsystem, sets the GL attributes, creates the window and
// leaves the context to createContext(). recreate() replaces only the context and keeps the
// window, telling the base class before and after the old one goes.
std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int widthInPixels, int heightInPixels)
{
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("render: no window (SDL: %s)", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthInPixels,
                                       heightInPixels, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window->window_) {
        log("render: cannot open a window of %dx%d (SDL: %s)", widthInPixels, heightInPixels, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Returning null destroys the window object, and its destructor releases what was opened so
    // far.
    if (!window->createContext()) return nullptr;
    return window;
}

SdlWindow::~SdlWindow()
{
    destroyContext();
    contextDied();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::createContext()
{
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log("render: cannot create a GLES 2 context for the window (SDL: %s)", SDL_GetError());
        return false;
    }
    // The context must be current before the swap interval is set, since the interval applies to
    // the current context.
    if (!makeCurrent()) return false;
    // Let the director's interval pace the loop rather than the display.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void SdlWindow::destroyContext()
{
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    // Cleared so that a second call does nothing, as when the destructor runs after a recreate()
    // that got no new context.
    context_ = nullptr;
}

bool SdlWindow::makeCurrentImpl()
{
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        log("render: cannot make the window's context current (SDL: %s)", SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindow::swapBuffers()
{
    SDL_GL_SwapWindow(window_);
}

int SdlWindow::getScreenWidth() const
{
    int width = 0, height = 0;
    // The drawable size is in pixels and can exceed the window size on a high-density display.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return width;
}

int SdlWindow::getScreenHeight() const
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return height;
}

unsigned int SdlWindow::getWindowId() const
{
    return SDL_GetWindowID(window_);
}

bool SdlWindow::recreate()
{
    // Announced while the old context still exists; contextDied() follows once it is gone.
    contextEnding();
    destroyContext();
    contextDied();
    return createContext();
}

}  // namespace engine
