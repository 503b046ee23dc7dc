// The hosts' shared loop. Each iteration: the view's pending platform events (input), the
// main-thread queue, then one director frame when the animation interval has passed (none while the
// animation is stopped, but events and the queue are still served) and the buffer swap. It ends
// when the director has ended, the view wants to close, or the frame limit is reached, and then
// resets the director so every scene is released.
//
// Real time: frame times come from the engine clock; a stall longer than kMaxFrameSeconds slows
// the game down instead of jumping ahead. Fixed step (headless runs, screenshots): every frame is
// exactly one animation interval and nothing waits.
#pragma once

#include <functional>

namespace engine {

class Application;

struct MainLoopOptions {
    // Frames to run (0: no limit). With a fixed step, iterations with the animation stopped count
    // too, so a headless run always ends.
    int frameLimit = 0;
    bool fixedStep = false;
    // Runs after each frame has been drawn and shown.
    std::function<void()> afterFrame;
    // Runs after the last frame, while the scenes and the view still exist (a screenshot, say).
    std::function<void()> beforeShutdown;
};

class MainLoop {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;

    // Launches the application (a failed launch answers 1) and runs until the end; answers 0.
    static int run(Application& application, const MainLoopOptions& options = {});
};

}  // namespace engine
