// GuideLayer: each hint is one sequence repeated for ever on its picture, starting with the wait
// of `delay`; the hint picture is replaced, never stacked.
#include "GuideLayer.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr char kLeftArrowName[] = "leftArraw";
constexpr char kRightArrowName[] = "rightArraw";
const Vec2 kCentre(0.5f, 0.5f);
const Vec2 kTopCentre(0.5f, 1.0f);
const Vec2 kLeftMiddle(0.0f, 0.5f);

// The wait, then the steps, for ever.
Action* cycleAfter(float delay, std::vector<FiniteTimeAction*> steps)
{
    // The wait goes inside the repeated sequence, so it returns before every cycle and not only
    // before the first. With a delay of 2, the tap hint takes 2 + 4 + 3 = 9 s per round.
    steps.insert(steps.begin(), DelayTime::create(delay));
    return RepeatForever::create(Sequence::create(steps));
}

ActionInterval* easedOut(ActionInterval* action)
{
    return EaseSineOut::create(action);
}

}  // namespace

GuideLayer* GuideLayer::create()
{
    return createAutoreleased<GuideLayer>();
}

// Each hint that uses the single picture comes through here. The steps must leave the sprite as
// they found it, or begin with absolute targets, because the loop restarts from whatever state the
// last step left.
void GuideLayer::showGuide(const char* picture, const Vec2& anchor, const Vec2& position, float delay,
                           std::vector<FiniteTimeAction*> cycle)
{
    // The old picture is removed before the pointer is overwritten, since guideNode is the only
    // handle the layer keeps on it. Its loop runs on the sprite itself, so it goes with the
    // picture.
    if (guideNode) removeChild(guideNode);
    Sprite* sprite = Sprite::create(picture);
    guideNode = sprite;
    addChild(sprite);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setVisible(true);
    sprite->runAction(cycleAfter(delay, std::move(cycle)));
}

void GuideLayer::showGuideTap(const Vec2& position, float delay)
{
    // The closing Show is needed because the next cycle opens with the delay and the swelling,
    // neither of which would bring a hidden hand back.
    showGuide(
        kHandPicture, kTopCentre, position, delay,
        {easedOut(ScaleTo::create(1.0f, 1.1f)), ScaleTo::create(1.0f, 1.0f), easedOut(ScaleTo::create(1.0f, 1.1f)),
         ScaleTo::create(1.0f, 1.0f), Hide::create(), DelayTime::create(3.0f), Show::create()});
}

void GuideLayer::showGuideMove(const Vec2& from, const Vec2& to, float delay)
{
    // Place puts the hand back at the start while it is hidden, so the jump is not seen. Without
    // it the second MoveTo would begin at its own target and the hand would stand still.
    showGuide(kHandPicture, kLeftMiddle, from, delay,
              {MoveTo::create(1.0f, to), DelayTime::create(0.5f), Hide::create(), Place::create(from),
               DelayTime::create(3.0f), Show::create()});
}

void GuideLayer::showGuideTapAlong(const Vec2& position, float delay, const Vec2& anchor, const Vec2& swing)
{
    // Each swing is followed by its exact opposite, so the relative moves add up to zero and the
    // hand does not drift over repeated cycles.
    showGuide(
        kHandPicture, anchor, position, delay,
        {easedOut(MoveBy::create(1.0f, swing)), MoveBy::create(1.0f, -swing), easedOut(MoveBy::create(1.0f, swing)),
         MoveBy::create(1.0f, -swing), Hide::create(), DelayTime::create(3.0f), Show::create()});
}

void GuideLayer::showGuideTapVertical(const Vec2& position, float delay)
{
    showGuideTapAlong(position, delay, kTopCentre, Vec2(0.0f, 50.0f));
}

void GuideLayer::showGuideTapHorizonal(const Vec2& position, float delay)
{
    showGuideTapAlong(position, delay, kLeftMiddle, Vec2(50.0f, 0.0f));
}

void GuideLayer::showGuideShake(const Vec2& position, float delay)
{
    // The three moves sum to zero (50 - 100 + 50) and the last turn is back to 0 degrees, so each
    // cycle starts from the same place and angle. Each Spawn pairs a move and a turn of equal
    // length.
    showGuide(kShakePicture, kCentre, position, delay,
              {Spawn::create({easedOut(MoveBy::create(1.0f, Vec2(50.0f, 0.0f))), RotateTo::create(1.0f, 10.0f)}),
               Spawn::create({MoveBy::create(1.0f, Vec2(-100.0f, 0.0f)), RotateTo::create(1.0f, -10.0f)}),
               Spawn::create({MoveBy::create(1.0f, Vec2(50.0f, 0.0f)), RotateTo::create(1.0f, 0.0f)}), Hide::create(),
               DelayTime::create(3.0f), Show::create()});
}

void GuideLayer::showGuideRotate(const Vec2& position, float delay, float degrees)
{
    // The hand is never hidden in this hint; the closing show changes nothing.
    showGuide(kHandPicture, kCentre, position, delay,
              {RotateTo::create(1.0f, degrees), DelayTime::create(1.0f), RotateTo::create(1.0f, 0.0f),
               DelayTime::create(3.0f), Show::create()});
}

void GuideLayer::showGuideRotateRight(const Vec2& position, float delay)
{
    showGuideRotate(position, delay, 30.0f);
}

void GuideLayer::showGuideRotateLeft(const Vec2& position, float delay)
{
    showGuideRotate(position, delay, -30.0f);
}

void GuideLayer::showGuideMix(const Vec2& position, float delay)
{
    // The fade out leaves the arrow invisible through the 5 s pause and the next cycle's delay, so
    // this hint needs no Hide or Show. A cycle lasts 8 s plus the delay.
    showGuide(kArrowPicture, kCentre, position, delay,
              {FadeIn::create(0.5f), DelayTime::create(2.0f), FadeOut::create(0.5f), DelayTime::create(5.0f)});
}

void GuideLayer::showGuideScrollHorizonal(const Vec2& position, float delay)
{
    // Old arrows go first, because they are found by name and a second pair under the same names
    // would be confused with them. The picture in guideNode is not touched and can stay on screen
    // beside the arrows.
    removeScrollArrows();
    // Side -1 is the left arrow; the right one is its mirror image (x scale -1) and stays mirrored.
    auto addArrow = [this, &position, delay](const char* name, float side) {
        Sprite* arrow = Sprite::create(kArrowPicture);
        arrow->setName(name);
        // The anchor is the middle of the picture's right edge. The left arrow therefore extends
        // left from its point, and the mirrored one extends right from its own, leaving a gap of
        // 60 points between them.
        arrow->setAnchorPoint(Vec2(1.0f, 0.5f));
        arrow->setPosition(position + Vec2(30.0f * side, 0.0f));
        arrow->setScaleX(side < 0.0f ? 1.0f : -1.0f);
        arrow->setVisible(true);
        addChild(arrow);
        Vec2 outward(50.0f * side, 0.0f);
        float mirror = side < 0.0f ? 1.0f : -1.0f;
        // ScaleTo targets are absolute, so the mirror sign must be carried into them: the right
        // arrow goes from -1 to -1.1 and back. A plain 1.1 would flip it over. Being lambdas,
        // these build a new action for each place in the sequence.
        auto swell = [mirror] { return ScaleTo::create(1.0f, 1.1f * mirror, 1.1f); };
        auto settle = [mirror] { return ScaleTo::create(1.0f, mirror, 1.0f); };
        // The left arrow starts at x offset -30, swings to -80 and returns, twice per cycle; the
        // right one does the same from 30 to 80.
        arrow->runAction(cycleAfter(delay, {Spawn::create({easedOut(MoveBy::create(1.0f, outward)), swell()}),
                                            Spawn::create({MoveBy::create(1.0f, -outward), settle()}),
                                            Spawn::create({MoveBy::create(1.0f, outward), swell()}),
                                            Spawn::create({MoveBy::create(1.0f, -outward), settle()}), Hide::create(),
                                            DelayTime::create(3.0f), Show::create()}));
    };
    addArrow(kLeftArrowName, -1.0f);
    addArrow(kRightArrowName, 1.0f);
}

void GuideLayer::removeScrollArrows()
{
    if (getChildByName(kLeftArrowName)) removeChildByName(kLeftArrowName);
    if (getChildByName(kRightArrowName)) removeChildByName(kRightArrowName);
}

void GuideLayer::removeGuide()
{
    removeScrollArrows();
    if (guideNode) {
        removeChild(guideNode);
        // The pointer does not own the sprite, so it is cleared here; otherwise the next showGuide
        // would try to remove a picture that has already gone.
        guideNode = nullptr;
    }
}
