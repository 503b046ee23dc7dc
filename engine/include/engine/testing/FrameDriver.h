// Runs the director headless at a fixed step of 1/60 s, for tests and benchmarks: steps frames,
// injects touches and keys, and captures the log. No GL context is needed (the renderer is null).
//
// One driver per test: the constructor resets the director and gives it a plain view of the frame
// size (design resolution = frame size unless given); the destructor resets it again, forgets the
// registered platform objects and drains the autorelease pool, so nothing leaks from one test into
// the next. The driver installs a fake engine clock that advances exactly 1/60 s per frame (a
// test may install its own on top).
//
// Each frame drains the main-thread queue and then runs the director's frame unless the animation
// is stopped. Injected touches and keys are dispatched at once, as a host does before the next
// frame; the helpers that span frames (tap, drag, pressKey) say how many they step.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/input/EventKeyboard.h"
#include "engine/io/FakeClock.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Director;
class Scene;

class FrameDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit FrameDriver(const Size& framePixels = Size(960.0f, 640.0f));
    FrameDriver(const Size& framePixels, const Size& designSize, ResolutionPolicy policy);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    Director* director() const;
    GLView* view() const;

    // Runs `scene` as the first scene and steps one frame, so it is on stage.
    void runScene(Scene* scene);
    void step(int frames = 1);
    // Steps as many frames as cover `seconds` (rounded up; 0.5 s is 30 frames).
    void advance(float seconds);
    // Frames begun so far: inside a frame's callbacks, that frame's number (from 1).
    std::uint64_t getFrameCount() const { return frames_; }
    double getElapsedSeconds() const { return static_cast<double>(frames_) / 60.0; }

    // Touches in world points (y up). One finger (id 0) unless given.
    void touchDown(const Vec2& location, int id = 0);
    void touchMove(const Vec2& location, int id = 0);
    void touchUp(const Vec2& location, int id = 0);
    void touchCancel(int id = 0);
    // Down, one frame, up, one frame.
    void tap(const Vec2& location);
    // Down at the first point, a move to each later point with `framesPerStep` frames after
    // each, up at the last point, one frame.
    void drag(const std::vector<Vec2>& path, int framesPerStep = 1);
    void drag(std::initializer_list<Vec2> path, int framesPerStep = 1) { drag(std::vector<Vec2>(path), framesPerStep); }

    // Press and release, no frames between (Back is delivered once, on the release).
    void pressKey(EventKeyboard::KeyCode code);
    void keyDown(EventKeyboard::KeyCode code);
    void keyUp(EventKeyboard::KeyCode code);
    void pressBack() { pressKey(EventKeyboard::KeyCode::KEY_BACK); }

    ScopedLogCapture& log() { return log_; }
    FakeClock& clock() { return clock_; }

private:
    void setUp(const Size& framePixels, const Size* designSize, ResolutionPolicy policy);
    void tickClock();

    ScopedLogCapture log_;
    FakeClock clock_;
    WallTime startWall_;
    double startMonotonic_ = 0.0;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
