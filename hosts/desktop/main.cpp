// The desktop host: runs the game in an SDL2 window, or headless on an EGL surfaceless
// context, through the engine's shared loop; can stop after N frames and save the last one.
//
//   bbq [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "DesktopPlatform.h"
#include "HostHooks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/HeadlessGLView.h"
#include "engine/render/WindowGLView.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the window closes
    std::string screenshot;
    int width = 1136;
    int height = 640;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg != "--frames" && arg != "--screenshot" && arg != "--size") {
            std::fprintf(stderr, "usage: bbq [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]\n");
            return false;
        }
        if (!value) {
            std::fprintf(stderr, "bbq: %s needs a value\n", arg.c_str());
            return false;
        }
        ++i;
        if (arg == "--frames") {
            char* end = nullptr;
            long frames = std::strtol(value, &end, 10);
            if (*end != '\0' || frames <= 0 || frames > 1000000) {
                std::fprintf(stderr, "bbq: --frames wants a count from 1\n");
                return false;
            }
            options.frames = static_cast<int>(frames);
        } else if (arg == "--screenshot") {
            options.screenshot = value;
        } else if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                   options.height <= 0 || options.width > 8192 || options.height > 8192) {
            std::fprintf(stderr, "bbq: --size wants WIDTHxHEIGHT\n");
            return false;
        }
    }
    // Headless there is no window to close: stop on our own.
    if (options.headless && options.frames == 0) options.frames = 60;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    using namespace engine;

    registerDesktopPlatform();
    // A window plays sound (or stays silent with one log line when there is no audio device); a
    // headless run races through its frames and is kept silent.
    if (!options.headless) AudioEngine::getInstance()->initDefault();
    std::unique_ptr<Application> application = std::make_unique<AppDelegate>();
    Size frame(static_cast<float>(options.width), static_cast<float>(options.height));
    bool capturing = !options.screenshot.empty();
    GLView::setFactory([&options, frame, capturing, app = application.get()](const std::string& title) -> GLView* {
        ContextGLView* view = nullptr;
        if (options.headless) {
            view = HeadlessGLView::create(title, frame);
        } else if (WindowGLView* window = WindowGLView::create(title, frame)) {
            window->setMinimizedHandler([app](bool minimized) { setAppInBackground(*app, minimized); });
            view = window;
        }
        // A window's back buffer is gone after the swap, so keep each frame for the screenshot.
        if (view) view->setCapturingFrames(capturing && !options.headless);
        return view;
    });

    SceneLog sceneLog;
    MainLoopOptions loop;
    loop.afterFrame = [&sceneLog] { sceneLog.afterFrame(); };
    loop.frameLimit = options.frames;
    loop.fixedStep = options.headless;
    bool screenshotSaved = true;
    loop.beforeShutdown = [&] {
        if (options.screenshot.empty()) return;
        auto* view = dynamic_cast<ContextGLView*>(Director::getInstance()->getOpenGLView());
        screenshotSaved = view && view->saveLastFrame(options.screenshot);
        if (!screenshotSaved) std::fprintf(stderr, "bbq: no screenshot written to %s\n", options.screenshot.c_str());
    };
    int status = MainLoop::run(*application, loop);
    AudioEngine::getInstance()->end();
    GLView::setFactory(nullptr);
    return status != 0 ? status : (screenshotSaved ? 0 : 1);
}
