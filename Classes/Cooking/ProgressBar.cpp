// ProgressBar: the per-frame advance of the face, the marks it passes and its pulse. The run is the
// node's own update, so pausing the node holds it.
#include "ProgressBar.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The face's pulse is tagged so a restart replaces it instead of stacking another.
constexpr int kFacePulseTag = 1;
constexpr int kFaceZOrder = 10;
// Frame time the duration is divided into, whatever the real frame rate.
constexpr double kAssumedFrameSeconds = 0.03;

Sprite* spriteOf(const std::string& picture)
{
    return picture.empty() ? Sprite::create() : Sprite::create(picture);
}

}  // namespace

ProgressBar* ProgressBar::create(std::string barPicture, std::string facePicture, std::string stage1Picture,
                                 std::string stage2Picture, Direction direction)
{
    return createAutoreleased<ProgressBar>(std::move(barPicture), std::move(facePicture), std::move(stage1Picture),
                                           std::move(stage2Picture), direction);
}

bool ProgressBar::init(std::string bar, std::string face, std::string stage1, std::string stage2, Direction dir)
{
    if (!Node::init()) return false;
    barPicture = std::move(bar);
    facePicture = std::move(face);
    stage1Picture = std::move(stage1);
    stage2Picture = std::move(stage2);
    direction = dir;
    barSprite = spriteOf(barPicture);
    faceSprite = spriteOf(facePicture);
    if (!barSprite || !faceSprite) return false;
    addChild(barSprite);
    barSprite->addChild(faceSprite, kFaceZOrder);
    faceSprite->setPosition(startPosition());
    return true;
}

float ProgressBar::barLength() const
{
    const Size& size = barSprite->getContentSize();
    return direction == DIRECTION_HORIZONTAL ? size.width : size.height;
}

Vec2 ProgressBar::startPosition() const
{
    const Size& size = barSprite->getContentSize();
    return direction == DIRECTION_HORIZONTAL ? Vec2(0.0f, size.height * 0.5f) : Vec2(size.width * 0.5f, 0.0f);
}

void ProgressBar::beginProgress(float duration)
{
    if (!(duration > 0.0f)) {
        log("progressbar: duration %g is not positive; not started", static_cast<double>(duration));
        return;
    }
    if (!facePicture.empty()) faceSprite->setTexture(facePicture);
    faceSprite->setPosition(startPosition());
    step = static_cast<float>(static_cast<double>(barLength()) / duration * kAssumedFrameSeconds);

    faceSprite->stopActionByTag(kFacePulseTag);
    Action* pulse = RepeatForever::create(Sequence::create({
        EaseBackOut::create(ScaleTo::create(1.0f, 1.1f)),
        DelayTime::create(0.5f),
        ScaleTo::create(0.5f, 1.0f),
    }));
    pulse->setTag(kFacePulseTag);
    faceSprite->runAction(pulse);
    startAdvance();
}

void ProgressBar::setPercentStage(int first, int second, int)
{
    stage1Percent = first;
    stage2Percent = second;
}

void ProgressBar::startAdvance()
{
    running = true;
    scheduleUpdate();
}

void ProgressBar::stopAdvance()
{
    running = false;
    unscheduleUpdate();
}

void ProgressBar::stopProgress()
{
    stopAdvance();
}

void ProgressBar::pauseProgress()
{
    barSprite->pause();
    faceSprite->pause();
    unscheduleUpdate();
}

void ProgressBar::resumeProgress()
{
    barSprite->resume();
    faceSprite->resume();
    // A run that ended meanwhile stays ended: resuming it would report the end again.
    if (running) scheduleUpdate();
}

void ProgressBar::update(float)
{
    doSchedule();
}

void ProgressBar::passMark(int percent, const std::string& picture, int stage, float from, float to, float length)
{
    // Crossing, not a window one step wide: float steps can land twice in such a window or
    // jump over it, and a mark must fire exactly once.
    float mark = static_cast<float>(percent) * length / 100.0f;
    if (!(from < mark && mark <= to)) return;
    if (!picture.empty()) faceSprite->setTexture(picture);
    if (stageCallback) stageCallback(stage);
}

void ProgressBar::doSchedule()
{
    bool horizontal = direction == DIRECTION_HORIZONTAL;
    float length = barLength();
    Vec2 current = faceSprite->getPosition();
    Vec2 next = horizontal ? Vec2(current.x + step, current.y) : Vec2(current.x, current.y + step);
    float from = horizontal ? current.x : current.y;
    float to = horizontal ? next.x : next.y;
    bool atEnd = to >= length;
    if (atEnd) stopAdvance();
    passMark(stage1Percent, stage1Picture, 1, from, to, length);
    passMark(stage2Percent, stage2Picture, 2, from, to, length);
    if (atEnd) {
        if (stageCallback) stageCallback(3);
        return;
    }
    faceSprite->setPosition(next);
}
