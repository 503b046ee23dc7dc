// An OpenGL ES 2 context and the framebuffer that stands for "the screen". Two backends: EGL on
// Mesa's surfaceless platform (headless: tests, CI, `bbq --headless`; the screen is a framebuffer
// object of the asked size) and an SDL2 window (render/sdl/).
//
// The engine draws on one thread, so "current" means current on the main thread; a loader context
// (below) is the one GL context made current elsewhere. Destroying or recreating a context tells
// GLObjectRegistry that every GL name is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A second context in the share group of a GLContext, for making textures on a thread of its own
// while the main thread draws: what it makes is the main context's to use once it is finished
// (glFinish). makeCurrent binds it to the calling thread (a backend may make the context itself
// then, on that thread) and false means no textures can be made in it; release unbinds it. It can
// be destroyed on any thread once released, and only before the context it shares with ends.
class GLLoaderContext {
public:
    virtual ~GLLoaderContext() = default;
    virtual bool makeCurrent() = 0;
    virtual void release() = 0;
};

class GLContext {
public:
    virtual ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // A headless context with a screen of width × height pixels (RGBA8 colour, depth 24 and
    // stencil 8), made current. Null and one log line when EGL has no surfaceless GLES 2.
    static std::unique_ptr<GLContext> createHeadless(int widthInPixels, int heightInPixels);

    // The context made current through this class, or null: GL calls are only made when there is one.
    static GLContext* getCurrent();

    bool makeCurrent();
    virtual void swapBuffers() = 0;

    // The framebuffer the screen is drawn into (0 for a window) and its size in pixels.
    virtual unsigned int getScreenFramebuffer() const = 0;
    virtual int getScreenWidth() const = 0;
    virtual int getScreenHeight() const = 0;
    // Gives the screen a new size, as a phone's surface gets one when it changes: the headless
    // screen is made again at that size (its content is lost); a window keeps the size of the
    // window, so this answers false there. The context must be current.
    virtual bool resizeScreen(int widthInPixels, int heightInPixels);
    // The screen's RGBA pixels, rows bottom-up as GL gives them (flush the renderer first).
    std::vector<std::uint8_t> readScreenPixels();

    // Throws the GL context away and makes a fresh one current, as a phone does when the app loses
    // its surface: every GL name dies, GLObjectRegistry is told, and GPU objects rebuild on next use.
    virtual bool recreate() = 0;

    bool hasExtension(const std::string& name) const;

    // A context sharing this one's textures, for a loader thread; null where the backend has none,
    // so that the caller makes its textures on the main thread. Its names die with this context:
    // the caller drops it before this context ends (GLObjectRegistry says when).
    virtual std::unique_ptr<GLLoaderContext> createLoaderContext();

protected:
    GLContext() = default;
    virtual bool makeCurrentImpl() = 0;
    // Backends call this just before they throw a current context away to make a new one, so that
    // what only GL holds can be read back (render textures' drawings).
    void contextEnding();
    // Backends call this when their GL context dies (destroyed or recreated).
    void contextDied();

private:
    // Whether the driver rasterises on threads of its own in a way that needs GL to wait for a
    // target's drawing before another target is bound; asked as a context becomes current.
    static bool rasterisesBehindTheCaller();
};

}  // namespace engine
