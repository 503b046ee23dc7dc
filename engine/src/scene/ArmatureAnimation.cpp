// Movement playback: the frame clock, the end of a single play and the wraps of a loop, and the
// movement events, delivered so that a callback may replace what plays or remove the armature.
#include "engine/scene/ArmatureAnimation.h"

#include <cmath>

#include "engine/base/FrameTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Armature.h"

namespace engine {

// Runs a frame clock over one movement and hands each new frame to Armature::applyMovementPose().
// playWithIndex() selects the movement and shows its frame 0 at once; update() then reports the
// start, advances the clock, and wraps or finishes at the end. Events go through report(), which
// compares playSerial_ before and after the callback to learn whether playback was changed
// meanwhile. A name or index that is not found is logged and leaves the current playback as it is.
ArmatureAnimation* ArmatureAnimation::create(Armature* armature)
{
    return createAutoreleased<ArmatureAnimation>(armature);
}

bool ArmatureAnimation::init(Armature* armature)
{
    armature_ = armature;
    return armature != nullptr;
}

int ArmatureAnimation::getMovementCount() const
{
    return static_cast<int>(armature_->getArmatureData()->getMovements().size());
}

const MovementData* ArmatureAnimation::currentMovement() const
{
    const auto& movements = armature_->getArmatureData()->getMovements();
    return current_ >= 0 && current_ < static_cast<int>(movements.size()) ? &movements[current_] : nullptr;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const
{
    static const std::string none;
    const MovementData* movement = currentMovement();
    return movement ? movement->name : none;
}

void ArmatureAnimation::play(const std::string& movementName, int loop)
{
    const int index = armature_->getArmatureData()->getMovementIndex(movementName);
    if (index < 0) {
        log("armature: %s has no movement %s", armature_->getArmatureName().c_str(), movementName.c_str());
        return;
    }
    playWithIndex(index, loop);
}

void ArmatureAnimation::playWithIndex(int index, int loop)
{
    if (index < 0 || index >= getMovementCount()) {
        log("armature: %s has no movement %d", armature_->getArmatureName().c_str(), index);
        return;
    }
    current_ = index;
    const MovementData& movement = *currentMovement();
    // LOOP_AS_MOVEMENT takes the movement's own flag; of the other values, ONCE plays once and the
    // rest loop.
    loop_ = loop == LOOP_AS_MOVEMENT ? movement.loop : loop != ONCE;
    frame_ = 0.0;
    playing_ = true;
    complete_ = false;
    startPending_ = true;
    ++playSerial_;
    armature_->applyMovementPose(movement, 0.0f);
}

void ArmatureAnimation::stop()
{
    playing_ = false;
    startPending_ = false;
    ++playSerial_;
}

bool ArmatureAnimation::report(MovementEventType type)
{
    if (!callback_) return true;
    // If the callback calls playWithIndex() or stop(), the serial moves on, say from 4 to 5, and
    // the result is false.
    const std::uint64_t serial = playSerial_;
    // A copy: the callback may replace itself, or drop the armature that owns it.
    MovementEventCallback callback = callback_;
    callback(armature_, type, getCurrentMovementID());
    return serial == playSerial_;
}

void ArmatureAnimation::update(float deltaSeconds)
{
    if (!playing_) return;
    // A callback may drop the last other reference to the armature or to this animation, and both
    // are still used after it returns.
    RefPtr<Armature> keepAlive(armature_);
    RefPtr<ArmatureAnimation> keepSelf(this);
    if (startPending_) {
        startPending_ = false;
        // When the callback changed playback, this step's time must not be charged to the new
        // movement.
        if (!report(MovementEventType::START)) return;
    }

    const MovementData& movement = *currentMovement();
    const double duration = movement.durationFrames;
    frame_ += static_cast<double>(deltaSeconds) * armature_->getArmatureData()->getFramesPerSecond();
    // The tolerance lets a clock that falls a hair short of the end through rounding count as
    // having reached it.
    if (frame_ + kFrameTimeTolerance < duration) {
        armature_->applyMovementPose(movement, static_cast<float>(frame_));
        return;
    }
    if (loop_) {
        // With a duration of 20, frame 47 wraps to 7 and reports one LOOP_COMPLETE, although two
        // ends were passed. A zero duration stays at frame 0, since fmod by zero gives NaN.
        frame_ = duration > 0.0 ? std::fmod(frame_, duration) : 0.0;
        // A clock let through by the tolerance is still just under the duration and fmod leaves it
        // there; it belongs to the start of the next round.
        if (duration - frame_ <= kFrameTimeTolerance) frame_ = 0.0;
        armature_->applyMovementPose(movement, static_cast<float>(frame_));
        report(MovementEventType::LOOP_COMPLETE);
        return;
    }
    frame_ = duration;
    // The final state is set before the event, so a callback that starts another movement is not
    // overwritten afterwards.
    playing_ = false;
    complete_ = true;
    armature_->applyMovementPose(movement, static_cast<float>(frame_));
    report(MovementEventType::COMPLETE);
}

}  // namespace engine
