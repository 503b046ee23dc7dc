// Plays a script against the running game, one frame at a time: the host calls `afterFrame` after
// every frame, and the player injects the touches and keys the next frame should see (straight to
// the event dispatcher, in world points) or checks an expectation. Commands take whole frames:
//
// - wait: the frames that cover the time (0.5 s is 30);
// - tap: down, a frame, up, a frame; drag: down, a frame, then a move and a frame for each frame of
//   its time, the last on the end point, then up and a frame; down, move, up and back: the event
//   and a frame;
// - expect and expect-text: checked at once and again after each frame, failing after 10 s;
// - shot: at once, through the frame saver.
//
// Points go through TiskVisibleRect::getPositionAdapted with their flags, so the launch's layout
// must be in place before the first command runs. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "PlayScript.h"

class ScriptPlayer {
public:
    static constexpr int kExpectFrames = 600;  // 10 s
    // Writes the current frame to a path; false when it could not.
    using FrameSaver = std::function<bool(const std::string& path)>;

    // Relative shot paths are taken in `outFolder` ("" for the current folder).
    ScriptPlayer(PlayScript script, std::string outFolder, FrameSaver saveFrame);

    void afterFrame();
    // Every line has run, one has failed, or the game has ended.
    bool isFinished() const { return finished_; }
    // Call once the frames have stopped (the player finished, the game ended or the loop stopped):
    // 0 when every line ran and held, or when the game ended itself during the last line; 1
    // otherwise, with `message` saying why.
    int status();
    // "script: LINE: ..." for a failure; empty otherwise.
    const std::string& message() const { return message_; }

    // Where a script point lands in world points.
    static engine::Vec2 worldPoint(const ScriptPoint& point);

private:
    // Runs the next step of the command in progress; false when it waits for frames.
    bool stepCommand(const ScriptCommand& command);
    bool sceneReady(const std::string& name) const;
    bool labelShown(const std::string& text) const;
    std::string describeScene() const;
    std::string describeLabels() const;
    void fail(const ScriptCommand& command, const std::string& what);
    std::string shotPath(const std::string& file) const;

    PlayScript script_;
    std::string outFolder_;
    FrameSaver saveFrame_;
    std::size_t current_ = 0;
    int phase_ = 0;       // the step within the command
    int framesLeft_ = 0;  // frames to run before the next step
    bool finished_ = false;
    int status_ = 0;
    std::string message_;
};
