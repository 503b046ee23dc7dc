// The playback of an armature's movements: one movement at a time, from its frame 0, once or
// looping, at the description's frames per second, with movement events for a callback.
//
// Events: START comes with the first update after `play` (so a callback set right after `play`
// still hears it); a movement played once poses its last key frames and reports COMPLETE exactly
// once, at the update that reaches its duration, and then stays on that pose; a looping movement
// reports LOOP_COMPLETE at each wrap (at most once per update) and never completes. The armature is
// kept alive while the callback runs, so the callback may remove it or play another movement.
// Updates come from the armature while it is on stage (pausing the node pauses the movement).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Armature;
struct MovementData;

class ArmatureAnimation : public Ref {
public:
    enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementName)>;

    // The `loop` argument of play: as the movement's "loop" says, once, or looping.
    static constexpr int LOOP_AS_MOVEMENT = -1;
    static constexpr int ONCE = 0;
    static constexpr int LOOP = 1;

    static ArmatureAnimation* create(Armature* armature);
    bool init(Armature* armature);

    // An unknown movement is logged and changes nothing.
    void play(const std::string& movementName, int loop = LOOP_AS_MOVEMENT);
    void playWithIndex(int index, int loop = LOOP_AS_MOVEMENT);
    // Holds the pose where it is; no further events.
    void stop();

    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    // The name of the movement played last, "" before any.
    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return current_; }
    // In the description's frames, from 0 to the movement's duration.
    float getCurrentFrame() const { return static_cast<float>(frame_); }
    int getMovementCount() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { callback_ = std::move(callback); }

    void update(float deltaSeconds);

private:
    ArmatureAnimation() = default;
    const MovementData* currentMovement() const;
    // Answers false when the callback changed what plays (a new play or a stop).
    bool report(MovementEventType type);

    Armature* armature_ = nullptr;  // borrowed: the armature owns this object
    MovementEventCallback callback_;
    int current_ = -1;
    double frame_ = 0.0;
    bool loop_ = false;
    bool playing_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    std::uint64_t playSerial_ = 0;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
