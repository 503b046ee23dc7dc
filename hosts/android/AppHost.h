// The game as a phone's app side drives it: one call per callback of the platform's view and
// activity. Every call comes on the thread that draws the frames (a phone's GL thread; the app
// side hands touches and the activity's pause and resume over to it), never two at once. What
// the platform reports from other threads (platform objects handed over, ad events) goes through
// the main-thread queue, which each frame drains first, also while the frame loop is stopped.
//
// Nothing here knows JNI: GameLibraryJni.cpp turns the Java calls into these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "HostHooks.h"
#include "engine/platform/Application.h"

namespace engine {
class GLView;
}

class AppHost {
public:
    // The key code of the phone's Back key as the platform reports it.
    static constexpr int kPlatformKeyBack = 4;

    using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;

    explicit AppHost(ApplicationFactory makeApplication);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // The first time: the view of that size with a GL context of its own (headless EGL; on a
    // phone the platform's view brings the context) and the sound are made, what the platform
    // handed over so far is delivered, and the game is launched. Later: the platform made its
    // surface anew, which on a phone comes with a new GL context, so the context is made anew and
    // every GPU object rebuilds itself on its next use. An empty size is refused with a log line.
    void surfaceCreated(int widthPixels, int heightPixels);
    // The screen takes the new size; the game keeps the layout it made at launch.
    void surfaceChanged(int widthPixels, int heightPixels);

    // Drains the main-thread queue, then runs one frame unless the frame loop is stopped (a
    // full-screen ad is open, the app is in the background) or the game is not running. The frame
    // lasts from the previous frame's time (the platform's vsync time, in nanoseconds) to this
    // one, at most MainLoop::kMaxFrameSeconds; the first frame, and the first after a stop, lasts
    // one animation interval. Answers whether a frame ran. Each scene that has finished entering
    // is logged after the frame ("scene: HomeScene"), as on the desktop.
    bool drawFrame(std::int64_t frameTimeNanos);

    // Touches in the view's pixels, origin top-left, y down, as the platform reports them.
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    // A key in the platform's codes; answers whether the game takes it (the Back key, while the
    // game runs), so the platform handles the others.
    bool keyEvent(int platformKeyCode, bool pressed);

    // The activity's pause and resume: the sound pauses and resumes (the platform's part), and the
    // application's background and foreground callbacks run.
    void pause();
    void resume();

    // The game runs: launched and not ended.
    bool isRunning() const { return application_ != nullptr; }
    // The game ended itself (the player quit): its scenes are released and later calls do
    // nothing but drain the queue; the app side closes the activity.
    bool hasEnded() const { return ended_; }

private:
    engine::GLView* runningView() const;
    void finish();

    ApplicationFactory makeApplication_;
    std::unique_ptr<engine::Application> application_;
    std::optional<std::int64_t> lastFrameNanos_;
    SceneLog sceneLog_;
    FreedMemory freedMemory_;
    bool ended_ = false;
};
