// The hosts' shared loop, timed by the engine clock so tests can drive it with a fake one.
#include "engine/platform/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/io/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

namespace {

// How long an idle iteration (stopped animation) sleeps before looking at events again.
constexpr double kIdleSeconds = 0.01;

// The guard skips the call for a zero or negative wait, so a late frame goes straight on.
void sleepFor(double seconds)
{
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

// Returns 1 when the launch callback refuses and 0 after a normal end; the director is reset on
// both paths, but beforeShutdown runs only on the normal one.
int MainLoop::run(Application& application, const MainLoopOptions& options)
{
    Director* director = Director::getInstance();
    if (!application.launch()) {
        director->reset();
        return 1;
    }
    double last = Clock::current().monotonicSeconds();
    int frames = 0;
    while (true) {
        GLView* view = director->getOpenGLView();
        if (view) view->pollEvents();
        MainThreadQueue::getInstance()->drain();
        // Fetched again because an event handler or a queued task may have replaced or dropped the
        // view.
        view = director->getOpenGLView();
        if (director->hasEnded() || (view && view->windowShouldClose())) break;

        const double interval = director->getAnimationInterval();
        const double now = Clock::current().monotonicSeconds();
        if (!director->isAnimating()) {
            last = now;  // no catching up when the loop restarts
            if (!options.fixedStep) {
                // With a fixed step there is no sleep, and idle passes count towards frameLimit,
                // so a limited run ends even while animation is stopped.
                sleepFor(kIdleSeconds);
            } else if (options.frameLimit > 0 && ++frames >= options.frameLimit) {
                break;
            }
            continue;
        }
        if (!options.fixedStep && now - last < interval) {
            // At an interval of 0.016 s with 0.010 s gone this sleeps 0.006 s, then starts the
            // pass over, so events are polled and the clock is read again before drawing.
            sleepFor(interval - (now - last));
            continue;
        }
        // Capping the measured time keeps a long stall from reaching the game as one huge step.
        float delta = options.fixedStep ? static_cast<float>(interval)
                                        : static_cast<float>(std::min(now - last, double{kMaxFrameSeconds}));
        last = now;
        director->mainLoop(delta);
        if (GLView* drawn = director->getOpenGLView()) drawn->swapBuffers();
        if (options.afterFrame) options.afterFrame();
        if (options.frameLimit > 0 && ++frames >= options.frameLimit) break;
    }
    if (options.beforeShutdown) options.beforeShutdown();
    director->reset();
    return 0;
}

}  // namespace engine
