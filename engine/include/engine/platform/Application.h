// The application: the game derives from it and the engine calls its three callbacks. One exists
// at a time (its constructor makes it the instance, its destructor clears that).
//
// The platform side calls the entry points below on the main thread: `launch` once at start-up,
// `enterBackground` and `enterForeground` as the app leaves and regains the screen. Each of those
// two first posts the engine's notification (EVENT_COME_TO_BACKGROUND / EVENT_COME_TO_FOREGROUND,
// so render textures can save and restore themselves) and then calls the game's callback.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Builds the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Calls applicationDidFinishLaunching the first time; later calls answer that first result.
    bool launch();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

private:
    bool launched_ = false;
    bool launchResult_ = false;
    bool inBackground_ = false;
};

}  // namespace engine
