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
//
// Measuring (setMeasuring(true) switches the frame profile on): each frame's CPU split by phase,
// as tests and benches read it alike. The input dispatched since the previous frame (and the
// main-thread queue) counts as that frame's input; the work counts say what happened inside the
// phases (a scene built by a tap is in `input` and in `build`).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/base/FrameProfile.h"
#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/input/EventKeyboard.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/testing/FakeClock.h"

namespace engine {

class Director;
class Scene;

class FrameDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // One frame's CPU seconds (the frame profile's clock).
    struct FrameCpu {
        // The phases, which add up to the frame.
        double input = 0.0;
        double update = 0.0;
        double sceneChange = 0.0;
        double visit = 0.0;
        double flush = 0.0;
        double drain = 0.0;
        // Work inside them: building scenes, decoding pictures (file textures made), uploading
        // textures, dropping scenes (exit, clean-up and release of the old scene).
        double build = 0.0;
        double decode = 0.0;
        double upload = 0.0;
        double drop = 0.0;
        std::uint64_t picturesDecoded = 0;

        double total() const { return input + update + sceneChange + visit + flush + drain; }
    };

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

    // Measures every frame from now on (or stops); see above.
    void setMeasuring(bool measuring);
    bool isMeasuring() const { return measuring_; }
    // The last frame stepped while measuring.
    const FrameCpu& getLastFrameCpu() const { return lastFrameCpu_; }

    ScopedLogCapture& log() { return log_; }
    FakeClock& clock() { return clock_; }

private:
    void setUp(const Size& framePixels, const Size* designSize, ResolutionPolicy policy);
    void tickClock();
    void stepOne();
    void markWork();
    // Runs `dispatch` and counts its CPU as input of the next frame.
    template <class F>
    void asInput(F dispatch);

    ScopedLogCapture log_;
    FakeClock clock_;
    WallTime startWall_;
    double startMonotonic_ = 0.0;
    std::uint64_t frames_ = 0;
    bool measuring_ = false;
    double pendingInput_ = 0.0;
    FrameCpu lastFrameCpu_;
    std::array<double, FrameProfile::kKinds> workMarks_{};
    std::uint64_t decodedMark_ = 0;
};

}  // namespace engine
