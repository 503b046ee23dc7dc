// The desktop host: runs the game in an SDL2 window with a GLES 2 context, or headless on an EGL
// surfaceless context, for a number of frames, and can write the last frame as a PNG.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the window closes
    std::string screenshot;
    int width = 1136;
    int height = 640;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bbq: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const char* v = next("--frames");
            if (!v) return false;
            options.frames = std::strtol(v, nullptr, 10);
            if (options.frames < 0) options.frames = 0;
        } else if (arg == "--screenshot") {
            const char* v = next("--screenshot");
            if (!v) return false;
            options.screenshot = v;
        } else if (arg == "--size") {
            const char* v = next("--size");
            if (!v || std::sscanf(v, "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0) {
                std::fprintf(stderr, "bbq: --size wants WIDTHxHEIGHT\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "usage: bbq [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]\n");
            return false;
        }
    }
    if (options.headless && options.frames < 0) options.frames = 60;
    return true;
}

bool writePng(const std::string& path, int width, int height, std::vector<unsigned char>& rgbaBottomUp)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::log("bbq: cannot write screenshot %s", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = height - 1; row >= 0; --row) {
        png_write_row(png, &rgbaBottomUp[static_cast<std::size_t>(row) * width * 4]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

void drawFrame(long frame)
{
    float t = static_cast<float>(frame % 120) / 120.0f;
    glClearColor(0.98f, 0.78f + 0.1f * t, 0.45f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool saveScreenshot(const Options& options)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(options.width) * options.height * 4);
    glReadPixels(0, 0, options.width, options.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return writePng(options.screenshot, options.width, options.height, pixels);
}

int runHeadless(const Options& options)
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay
                             ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                             : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        engine::log("bbq: no EGL surfaceless display");
        return 1;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        engine::log("bbq: cannot create a headless GLES 2 context");
        eglTerminate(display);
        return 1;
    }
    // Surfaceless: the frame is a framebuffer object of the window's size.
    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, options.width, options.height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glViewport(0, 0, options.width, options.height);

    for (long frame = 0; frame < options.frames; ++frame) drawFrame(frame);
    bool ok = options.screenshot.empty() || saveScreenshot(options);

    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    return ok ? 0 : 1;
}

int runWindow(const Options& options)
{
    // Mesa's GLX offers no ES configuration under Xvfb; its EGL does.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        engine::log("bbq: no window: %s", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("My Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        engine::log("bbq: cannot create a GLES 2 window: %s", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    glViewport(0, 0, options.width, options.height);

    bool ok = true;
    bool running = true;
    for (long frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame) {
        auto frameStart = std::chrono::steady_clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
        }
        drawFrame(frame);
        bool last = !running || frame + 1 == options.frames;
        if (last && !options.screenshot.empty()) ok = saveScreenshot(options);
        SDL_GL_SwapWindow(window);
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    return options.headless ? runHeadless(options) : runWindow(options);
}
