// The headless backend: a GLES 2 context on EGL's surfaceless platform (Mesa), drawing the screen
// into a framebuffer object. The EGL display is opened once per process and never terminated:
// terminating unloads the driver, and its allocations would then show up as leaks of an unknown
// module.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "render/gles2/GLState.h"

namespace engine {

namespace {

// Gives the engine a GLES 2 context with no window, whose screen is a framebuffer object backed by
// two renderbuffers. GLContext::createHeadless() gets the shared display, and EglContext::create()
// then makes the context, makes it current and builds the screen, in that order because the GL
// calls act on the current context. EglLoaderContext is a second context in the same share group,
// so textures made in it on another thread can be used by the first. Framebuffer binds go through
// the gles2 cache, which has to be told when the screen is deleted.
EGLDisplay surfacelessDisplay()
{
    // The initializer runs once, so a failure is remembered as well: later calls get
    // EGL_NO_DISPLAY without another try.
    static EGLDisplay display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return EGL_NO_DISPLAY;
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) return EGL_NO_DISPLAY;
        return d;
    }();
    return display;
}

const EGLint kContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

// Made on the loader thread at its first use: making a context costs the driver milliseconds,
// which the main thread's frame would otherwise pay.
class EglLoaderContext final : public GLLoaderContext {
public:
    // The display, config and shared context are borrowed; only context_ is destroyed here.
    EglLoaderContext(EGLDisplay display, EGLConfig config, EGLContext shared)
        : display_(display), config_(config), shared_(shared)
    {
    }
    ~EglLoaderContext() override
    {
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    }

    bool makeCurrent() override
    {
        // The API is the calling thread's to bind.
        eglBindAPI(EGL_OPENGL_ES_API);
        // A failed creation leaves EGL_NO_CONTEXT in place, so another call would try again.
        if (context_ == EGL_NO_CONTEXT) context_ = eglCreateContext(display_, config_, shared_, kContextAttributes);
        return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }
    // EGL puts off destroying a context that is current on some thread, so it is unbound after
    // use.
    void release() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

private:
    EGLDisplay display_;
    EGLConfig config_;
    EGLContext shared_;
    EGLContext context_ = EGL_NO_CONTEXT;
};

class EglContext final : public GLContext {
public:
    // Only stores its arguments; the object is usable once create() has returned true.
    EglContext(EGLDisplay display, int width, int height) : display_(display), width_(width), height_(height) {}

    ~EglContext() override
    {
        destroy();
        contextDied();
    }

    bool create()
    {
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLint count = 0;
        // eglChooseConfig can succeed with no match, so the count is tested too. Without a config
        // the context is made with none, which is enough here because no EGL surface is ever
        // created.
        if (!eglChooseConfig(display_, configAttributes, &config_, 1, &count) || count < 1) config_ = EGL_NO_CONFIG_KHR;
        context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, kContextAttributes);
        if (context_ == EGL_NO_CONTEXT) {
            log("render: cannot create a headless GLES 2 context (EGL error 0x%04X)", eglGetError());
            return false;
        }
        // A failure from here on leaves context_ set, and the destructor cleans it up.
        if (!makeCurrent()) return false;
        return createScreen();
    }

    // There is no surface to swap; the flush just sends the frame's commands on their way.
    void swapBuffers() override { glFlush(); }
    unsigned int getScreenFramebuffer() const override { return framebuffer_; }
    int getScreenWidth() const override { return width_; }
    int getScreenHeight() const override { return height_; }

    // Needs this context to be current, because deleteScreen() and createScreen() act on whichever
    // context is. The old screen goes first, so a failed creation leaves no usable screen behind.
    // The framebuffer name may change, so getScreenFramebuffer() must be asked again.
    bool resizeScreen(int widthInPixels, int heightInPixels) override
    {
        if (widthInPixels <= 0 || heightInPixels <= 0 || GLContext::getCurrent() != this) {
            log("render: cannot give the headless screen %dx%d pixels", widthInPixels, heightInPixels);
            return false;
        }
        deleteScreen();
        width_ = widthInPixels;
        height_ = heightInPixels;
        return createScreen();
    }

    // The loader keeps the handle context_ has now, so a new loader is needed after recreate().
    std::unique_ptr<GLLoaderContext> createLoaderContext() override
    {
        return std::make_unique<EglLoaderContext>(display_, config_, context_);
    }

    // contextEnding() runs while the old context still exists and contextDied() once it is gone.
    // The new screen has the size last set.
    bool recreate() override
    {
        contextEnding();
        destroy();
        contextDied();
        return create();
    }

protected:
    bool makeCurrentImpl() override
    {
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            log("render: cannot make the headless context current (EGL error 0x%04X)", eglGetError());
            return false;
        }
        return true;
    }

private:
    bool createScreen()
    {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        // One buffer holds both depth and stencil; it is attached twice below because ES 2 has no
        // combined attachment point.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
        gles2::bindFramebuffer(framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log("render: the headless screen of %dx%d pixels is incomplete", width_, height_);
            return false;
        }
        // A context first made current without a surface starts with an empty viewport, and a
        // resize would leave the old one.
        glViewport(0, 0, width_, height_);
        return true;
    }

    void deleteScreen()
    {
        if (GLContext::getCurrent() == this) {
            glDeleteFramebuffers(1, &framebuffer_);
            // GL may hand the same name out again. If framebuffer 1 were deleted and the next one
            // were also 1, the cache would skip the bind in createScreen() and the renderbuffers
            // would be attached to the wrong framebuffer.
            gles2::forgetFramebuffer(framebuffer_);
            glDeleteRenderbuffers(1, &colour_);
            glDeleteRenderbuffers(1, &depthStencil_);
        }
        framebuffer_ = colour_ = depthStencil_ = 0;
    }

    // Does nothing the second time, as when recreate() fails to make a context and the destructor
    // follows. The context is unbound first so that EGL destroys it at once.
    void destroy()
    {
        if (context_ == EGL_NO_CONTEXT) return;
        deleteScreen();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        context_ = EGL_NO_CONTEXT;
    }

    EGLDisplay display_;
    EGLConfig config_ = EGL_NO_CONFIG_KHR;
    EGLContext context_ = EGL_NO_CONTEXT;
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
};

}  // namespace

// Returns null on failure, and the unique_ptr then cleans up a half-made context. HeadlessGLView
// truncates its size to int, so a width of 0.5 arrives as 0 and is refused.
std::unique_ptr<GLContext> GLContext::createHeadless(int widthInPixels, int heightInPixels)
{
    if (widthInPixels <= 0 || heightInPixels <= 0) {
        log("render: a headless screen of %dx%d pixels is empty", widthInPixels, heightInPixels);
        return nullptr;
    }
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        log("render: no EGL surfaceless display (is Mesa's EGL installed?)");
        return nullptr;
    }
    auto context = std::make_unique<EglContext>(display, widthInPixels, heightInPixels);
    if (!context->create()) return nullptr;
    return context;
}

}  // namespace engine
