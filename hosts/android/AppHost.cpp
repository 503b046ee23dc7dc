// AppHost: the view, the launch, the frame clock and the end, over the engine's director.
#include "AppHost.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/view/HeadlessGLView.h"

using namespace engine;

// Runs the game from the platform's calls. The first usable surface makes the view, starts the
// sound and launches the application; a later one renews the GL context and the size. Each
// drawFrame runs queued work, advances the director by the time elapsed and presents the picture,
// while touches and keys go to the view only when the game is running. finish() takes it all down
// and sets ended_, which bars another launch.
AppHost::AppHost(ApplicationFactory makeApplication) : makeApplication_(std::move(makeApplication)) {}

AppHost::~AppHost()
{
    if (application_) finish();
}

GLView* AppHost::runningView() const
{
    return isRunning() ? Director::getInstance()->getOpenGLView() : nullptr;
}

void AppHost::surfaceCreated(int widthPixels, int heightPixels)
{
    if (ended_) return;
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("app: a surface of %dx%d pixels is empty; ignored", widthPixels, heightPixels);
        return;
    }
    // With an application already there, this surface replaces an earlier one: the game keeps its
    // state and only the context is renewed. A failed renewal is logged, and the size is still
    // passed on.
    if (application_) {
        if (auto* view = dynamic_cast<ContextGLView*>(runningView()); view && !view->getContext()->recreate()) {
            log("app: the GL context cannot be made anew");
        }
        surfaceChanged(widthPixels, heightPixels);
        return;
    }
    Size frame(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    HeadlessGLView* view = HeadlessGLView::create("game", frame);
    // ended_ stays unset here, so the next surface tries again.
    if (!view) {
        log("app: no GL view of %dx%d pixels; the game cannot start", widthPixels, heightPixels);
        return;
    }
    Director::getInstance()->setOpenGLView(view);
    AudioEngine::getInstance()->initDefault();
    // What the platform handed over before its surface existed is in place for the first frame.
    MainThreadQueue::getInstance()->drain();
    application_ = makeApplication_();
    lastFrameNanos_.reset();
    // A factory that gave no application ends the same way as a failed launch: finish() sets
    // ended_, and later surfaces are ignored.
    if (!application_ || !application_->launch()) {
        log("app: the game did not launch");
        finish();
    }
}

void AppHost::surfaceChanged(int widthPixels, int heightPixels)
{
    GLView* view = runningView();
    if (!view || widthPixels <= 0 || heightPixels <= 0) return;
    Size frame(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    // A size equal to the current one is skipped, so a repeated report leaves the view alone.
    if (view->getFrameSize() != frame) view->setFrameSize(frame);
}

bool AppHost::drawFrame(std::int64_t frameTimeNanos)
{
    // Drained before the running check, so work queued from the platform is handled even with no
    // game running.
    MainThreadQueue::getInstance()->drain();
    if (!isRunning()) return false;
    Director* director = Director::getInstance();
    if (!director->isAnimating()) {
        lastFrameNanos_.reset();  // no catching up when the loop restarts
        return false;
    }
    // The first frame after a launch or a stop has no earlier time to measure from, so it takes
    // the director's own interval.
    float seconds = director->getAnimationInterval();
    if (lastFrameNanos_) {
        // Unsigned, so that no pair of times the platform sends can overflow the difference.
        std::uint64_t nanos = frameTimeNanos > *lastFrameNanos_ ? static_cast<std::uint64_t>(frameTimeNanos) -
                                                                      static_cast<std::uint64_t>(*lastFrameNanos_)
                                                                : 0;
        // From 1,000,000,000 to 1,016,000,000 ns gives 0.016 seconds. A time that did not advance
        // gives 0, and a long gap is cut to kMaxFrameSeconds.
        seconds = static_cast<float>(std::min(static_cast<double>(nanos) / 1e9, double{MainLoop::kMaxFrameSeconds}));
    }
    lastFrameNanos_ = frameTimeNanos;
    director->mainLoop(seconds);
    // The game may end during mainLoop; it is taken down only once that call has returned, and
    // nothing is presented.
    if (director->hasEnded()) {
        finish();
        return true;
    }
    if (GLView* view = director->getOpenGLView()) view->swapBuffers();
    sceneLog_.afterFrame();
    freedMemory_.afterFrame();
    return true;
}

void AppHost::touchBegan(int id, float x, float y)
{
    if (GLView* view = runningView()) view->handleTouchBegan(id, Vec2(x, y));
}

void AppHost::touchMoved(int id, float x, float y)
{
    if (GLView* view = runningView()) view->handleTouchMoved(id, Vec2(x, y));
}

void AppHost::touchEnded(int id, float x, float y)
{
    if (GLView* view = runningView()) view->handleTouchEnded(id, Vec2(x, y));
}

void AppHost::touchCancelled(int id, float x, float y)
{
    if (GLView* view = runningView()) view->handleTouchCancelled(id, Vec2(x, y));
}

bool AppHost::keyEvent(int platformKeyCode, bool pressed)
{
    GLView* view = runningView();
    // False tells the caller that the key was not used here, either because it is another key or
    // because no game is running.
    if (!view || platformKeyCode != kPlatformKeyBack) return false;
    view->handleKey(EventKeyboard::KeyCode::KEY_BACK, pressed);
    return true;
}

void AppHost::pause()
{
    // A platform may report the same change twice; the sound hears it once, as the game does.
    if (application_ && !application_->isInBackground()) setAppInBackground(*application_, true);
}

void AppHost::resume()
{
    // A resume with no pause before it changes nothing, as the application is not in the
    // background.
    if (application_ && application_->isInBackground()) setAppInBackground(*application_, false);
}

void AppHost::finish()
{
    // As the desktop's loop ends: the scenes go while the application and the sound still exist.
    Director::getInstance()->reset();
    application_.reset();
    AudioEngine::getInstance()->end();
    lastFrameNanos_.reset();
    ended_ = true;
}
