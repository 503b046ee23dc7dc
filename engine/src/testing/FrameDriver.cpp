// The fixed-step driver: director frames without a clock or a context.
#include "engine/testing/FrameDriver.h"

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FrameProfile.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Runs the director one fixed step at a time on a fake clock, so frame times do not depend on real
// time. setUp resets the shared director and main-thread queue and installs a view; the destructor
// clears that shared state again, so one driver should live at a time. Input calls go straight to
// the event dispatcher, and stepOne then ticks the clock, drains the queue and runs the main loop.
// While measuring, input time gathers between frames and is charged to the next one.
FrameDriver::FrameDriver(const Size& framePixels)
{
    setUp(framePixels, nullptr, ResolutionPolicy::NO_BORDER);
}

FrameDriver::FrameDriver(const Size& framePixels, const Size& designSize, ResolutionPolicy policy)
{
    setUp(framePixels, &designSize, policy);
}

void FrameDriver::setUp(const Size& framePixels, const Size* designSize, ResolutionPolicy policy)
{
    Director* d = Director::getInstance();
    d->reset();
    MainThreadQueue::getInstance()->clear();
    startWall_ = clock_.wallTime();
    startMonotonic_ = clock_.monotonicSeconds();
    GLView* view = GLView::createWithFrameSize("test", framePixels);
    if (designSize) view->setDesignResolutionSize(designSize->width, designSize->height, policy);
    d->setOpenGLView(view);
}

FrameDriver::~FrameDriver()
{
    if (measuring_) FrameProfile::getInstance()->setEnabled(false);
    Director::getInstance()->reset();
    MainThreadQueue::getInstance()->clear();
    PlatformObjects::getInstance()->clear();
    AutoreleasePool::current().drain();
}

void FrameDriver::tickClock()
{
    // Set from the frame count, not advanced by 1/60 at a time: no rounding drift in the wall time.
    double elapsed = static_cast<double>(frames_) / 60.0;
    std::int64_t micros = startWall_.microseconds + static_cast<std::int64_t>(std::llround(elapsed * 1e6));
    // The advance covers just the gap to the exact target time, and moves the wall clock too;
    // setWallTime must follow it to put the exact wall value in place. At frame 90, with a start
    // of 600000 microseconds, micros is 2100000, which is 2 seconds and 100000.
    clock_.advance(startMonotonic_ + elapsed - clock_.monotonicSeconds());
    clock_.setWallTime(WallTime{startWall_.seconds + micros / 1'000'000, micros % 1'000'000});
}

Director* FrameDriver::director() const
{
    return Director::getInstance();
}

GLView* FrameDriver::view() const
{
    return Director::getInstance()->getOpenGLView();
}

void FrameDriver::runScene(Scene* scene)
{
    director()->runWithScene(scene);
    step();
}

void FrameDriver::setMeasuring(bool measuring)
{
    measuring_ = measuring;
    FrameProfile::getInstance()->setEnabled(measuring);
    pendingInput_ = 0.0;
    lastFrameCpu_ = FrameCpu{};
    // Takes the present totals as the baseline; otherwise the first measured frame would include
    // earlier work.
    markWork();
}

template <class F>
void FrameDriver::asInput(F dispatch)
{
    if (!measuring_) {
        dispatch();
        return;
    }
    FrameProfile& profile = *FrameProfile::getInstance();
    const double start = profile.now();
    dispatch();
    // Added up, since several inputs can come before one frame; stepOne takes the sum and sets it
    // to 0.
    pendingInput_ += profile.now() - start;
}

void FrameDriver::step(int frames)
{
    for (int i = 0; i < frames; ++i) stepOne();
}

void FrameDriver::stepOne()
{
    Director* d = director();
    ++frames_;
    tickClock();
    FrameProfile& profile = *FrameProfile::getInstance();
    // The clock has ticked by now, so queued tasks see the new frame's time, and they have run
    // before the main loop starts.
    asInput([] { MainThreadQueue::getInstance()->drain(); });
    // Decided once, before the loop: a frame that ends the director still reports its times. When
    // nothing runs, the clock and queue still move on.
    const bool runs = d->isAnimating() && !d->hasEnded();
    if (runs) d->mainLoop(kFrameSeconds);
    if (!measuring_) return;

    FrameCpu frame;
    frame.input = pendingInput_;
    pendingInput_ = 0.0;
    if (runs) {
        const Director::FrameTimes& times = d->getLastFrameTimes();
        frame.update = times.update;
        frame.sceneChange = times.sceneChange;
        frame.visit = times.visit;
        frame.flush = times.flush;
        frame.drain = times.drain;
    }
    // Since the previous frame: work done by input between the frames belongs to this one.
    auto since = [&](FrameWork kind) {
        double& mark = workMarks_[static_cast<std::size_t>(kind)];
        const double now = profile.getSeconds(kind);
        const double seconds = now - mark;
        // Reading moves the mark, so each kind may be read once a frame; a second read would
        // return only the time since the first.
        mark = now;
        return seconds;
    };
    frame.build = since(FrameWork::BUILD);
    frame.decode = since(FrameWork::DECODE);
    frame.upload = since(FrameWork::UPLOAD);
    frame.drop = since(FrameWork::DROP);
    const std::uint64_t decoded = profile.getCount(FrameWork::DECODE);
    frame.picturesDecoded = decoded - decodedMark_;
    decodedMark_ = decoded;
    lastFrameCpu_ = frame;
}

void FrameDriver::markWork()
{
    FrameProfile& profile = *FrameProfile::getInstance();
    for (std::size_t k = 0; k < FrameProfile::kKinds; ++k)
        workMarks_[k] = profile.getSeconds(static_cast<FrameWork>(k));
    decodedMark_ = profile.getCount(FrameWork::DECODE);
}

void FrameDriver::advance(float seconds)
{
    // Zero or negative time runs no frame. Parts of a frame round up: 0.51 s is 30.6 frames and
    // runs 31.
    if (seconds <= 0.0f) return;
    // The small slack keeps 0.5 s at 30 frames although 0.5 / (1/60) is 30.0000001 in floats.
    step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-3f)));
}

void FrameDriver::touchDown(const Vec2& location, int id)
{
    asInput([&] { director()->getEventDispatcher()->handleTouchBegan(id, location); });
}

void FrameDriver::touchMove(const Vec2& location, int id)
{
    asInput([&] { director()->getEventDispatcher()->handleTouchMoved(id, location); });
}

void FrameDriver::touchUp(const Vec2& location, int id)
{
    asInput([&] { director()->getEventDispatcher()->handleTouchEnded(id, location); });
}

void FrameDriver::touchCancel(int id)
{
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    Vec2 at = dispatcher->getActiveTouch() ? dispatcher->getActiveTouch()->getLocation() : Vec2::ZERO;
    asInput([&] { dispatcher->handleTouchCancelled(id, at); });
}

void FrameDriver::tap(const Vec2& location)
{
    touchDown(location);
    step();
    touchUp(location);
    step();
}

void FrameDriver::drag(const std::vector<Vec2>& path, int framesPerStep)
{
    if (path.empty()) return;
    touchDown(path.front());
    step(framesPerStep);
    for (std::size_t i = 1; i < path.size(); ++i) {
        touchMove(path[i]);
        step(framesPerStep);
    }
    // Released at the last point without another move. Three points at 2 frames each run 2 + 2 + 2
    // and 1 closing frame, 7 in all.
    touchUp(path.back());
    step();
}

void FrameDriver::pressKey(EventKeyboard::KeyCode code)
{
    // Down and up come without a frame between them, unlike tap; use keyDown, step and keyUp to
    // hold a key.
    keyDown(code);
    keyUp(code);
}

void FrameDriver::keyDown(EventKeyboard::KeyCode code)
{
    asInput([&] { director()->getEventDispatcher()->handleKey(code, true); });
}

void FrameDriver::keyUp(EventKeyboard::KeyCode code)
{
    asInput([&] { director()->getEventDispatcher()->handleKey(code, false); });
}

}  // namespace engine
