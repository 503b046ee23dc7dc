// The desktop host: runs the game in an SDL2 window, or headless on an EGL surfaceless
// context, through the engine's shared loop; can stop after N frames and save the last one, or
// play a script (then the step is fixed at 1/60 s in a window too).
//
//   bbq [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]
//       [--script FILE] [--seed N] [--out DIR]
//
// Exit status: 0, or 1 when the launch failed, the screenshot was not written or a script's
// expectation failed; 2 for bad arguments or a script that cannot be read or parsed.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "AllocatorTuning.h"
#include "AppDelegate.h"
#include "DesktopPlatform.h"
#include "HostHooks.h"
#include "PlayScript.h"
#include "ScriptPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/io/Random.h"
#include "engine/platform/MainLoop.h"
#include "engine/view/HeadlessGLView.h"
#include "engine/view/WindowGLView.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the window closes
    std::string screenshot;
    int width = 1136;
    int height = 640;
    std::string script;
    bool seeded = false;
    std::uint32_t seed = 0;
    std::string out;
};

const char* const kUsage =
    "usage: bbq [--headless] [--frames N] [--screenshot FILE.png] [--size WxH] [--script FILE] [--seed N] "
    "[--out DIR]\n";

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg != "--frames" && arg != "--screenshot" && arg != "--size" && arg != "--script" && arg != "--seed" &&
            arg != "--out") {
            std::fprintf(stderr, "%s", kUsage);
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
        } else if (arg == "--script") {
            options.script = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--seed") {
            char* end = nullptr;
            unsigned long long seed = std::strtoull(value, &end, 10);
            if (*end != '\0' || end == value || value[0] == '-' || seed > 0xffffffffull) {
                std::fprintf(stderr, "bbq: --seed wants a whole number from 0 to 4294967295\n");
                return false;
            }
            options.seeded = true;
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                   options.height <= 0 || options.width > 8192 || options.height > 8192) {
            std::fprintf(stderr, "bbq: --size wants WIDTHxHEIGHT\n");
            return false;
        }
    }
    // Headless there is no window to close: stop on our own (a script stops at its end).
    if (options.headless && options.frames == 0 && options.script.empty()) options.frames = 60;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    tuneAllocatorForFrames();
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    using namespace engine;
    std::unique_ptr<ScriptPlayer> player;
    if (!options.script.empty()) {
        PlayScript script;
        std::string error;
        if (!loadPlayScript(options.script, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        player = std::make_unique<ScriptPlayer>(std::move(script), options.out, [](const std::string& path) {
            auto* view = dynamic_cast<ContextGLView*>(Director::getInstance()->getOpenGLView());
            return view && view->saveLastFrame(path);
        });
    }
    if (options.seeded) Random::seed(options.seed);

    registerDesktopPlatform();
    // A window plays sound (or stays silent with one log line when there is no audio device); a
    // headless run races through its frames and is kept silent.
    if (!options.headless) AudioEngine::getInstance()->initDefault();
    std::unique_ptr<Application> application = std::make_unique<AppDelegate>();
    Size frame(static_cast<float>(options.width), static_cast<float>(options.height));
    bool capturing = !options.screenshot.empty() || player != nullptr;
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
    FreedMemory freedMemory;
    MainLoopOptions loop;
    // A script's frames have the fixed step everywhere; in a window they are also spread over real
    // time, so the play can be watched and a pointer outside can take part.
    const auto start = std::chrono::steady_clock::now();
    long long pacedFrames = 0;
    loop.afterFrame = [&sceneLog, &freedMemory, &player, &options, start, &pacedFrames] {
        sceneLog.afterFrame();
        freedMemory.afterFrame();
        if (!player) return;
        if (!options.headless) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(++pacedFrames * 1'000'000 / 60));
        }
        player->afterFrame();
        if (GLView* view = Director::getInstance()->getOpenGLView(); view && player->isFinished()) view->end();
    };
    loop.frameLimit = options.frames;
    loop.fixedStep = options.headless || player != nullptr;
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
    if (status == 0 && player && player->status() != 0) {
        std::fprintf(stderr, "%s\n", player->message().c_str());
        status = 1;
    }
    return status != 0 ? status : (screenshotSaved ? 0 : 1);
}
