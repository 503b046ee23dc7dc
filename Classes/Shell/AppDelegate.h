// The game's application object: the engine calls its launch once, then its background and
// foreground callbacks as the app leaves and regains the screen. The launch fits the 960 × 640
// design space to the screen, stores the visible size and runs the loading screen.
#pragma once

#include "engine/math/Size.h"
#include "engine/platform/Application.h"

// The visible size of the screen in design points, set once by the launch (zero before it).
extern engine::Size visibleSize;

class AppDelegate : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "My Game";
    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 640.0f;

    // Uses the engine's GL view when there is one, otherwise creates one titled kWindowTitle
    // (false when that fails). The loading screen comes up with the first frame, without a fade.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop; music and effects are the platform's to pause.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and shows the interstitial ad-loading screen over whatever runs.
    void applicationWillEnterForeground() override;
};
