// TipLayer: the frame is anchored at its left edge's middle, so sliding it by one visible width
// brings it from just off the screen to its place.
#include "TipLayer.h"

#include "GameConstants.h"
#include "ModalCover.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const Color3B kTextColor(230, 56, 154);
constexpr float kWaitSeconds = 0.5f;
constexpr float kShowSeconds = 3.0f;

}  // namespace

TipLayer* TipLayer::create()
{
    return createAutoreleased<TipLayer>();
}

bool TipLayer::init()
{
    if (!Layer::init()) return false;
    addModalCover(this, 150);
    frame = Sprite::create("content/common/frame.png");
    frame->setAnchorPoint(Vec2(0.0f, 0.5f));
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;
    // A first position only: both branches of showTip place the frame anew.
    TiskVisibleRect::setPositionAdapted(frame, 480.0f - visibleWidth, 200.0f);
    addChild(frame);

    label = Label::createWithTTF("", gFontName, 30.0f, Size(335.0f, 175.0f), TextHAlignment::CENTER,
                                 TextVAlignment::CENTER);
    label->setColor(kTextColor);
    label->setPosition(480.0f, 155.0f);
    // As a child of the frame, the label moves with it during the slide.
    frame->addChild(label);
    return true;
}

// Needs init() to have run, since it uses both children. Each call schedules the layer's removal,
// so use a new layer for each message.
void TipLayer::showTip(const std::string& text, bool slide)
{
    label->setString(text);
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;
    if (slide) {
        // Starts one visible width left of 110, the resting x of the other branch: for a width of
        // 960, from -850 by 960 to 110.
        TiskVisibleRect::setPositionAdapted(frame, 110.0f - visibleWidth, 320.0f);
        frame->runAction(
            Sequence::create({DelayTime::create(kWaitSeconds),
                              EaseBackOut::create(MoveBy::create(kShowSeconds, Vec2(visibleWidth, 0.0f)))}));
        // Runs on the layer alongside the frame's slide, which ends at 3.5 s; removal follows at
        // 4.5 s.
        runAction(Sequence::create({DelayTime::create(kWaitSeconds + kShowSeconds + 1.0f), RemoveSelf::create()}));
        return;
    }
    TiskVisibleRect::setPositionAdapted(frame, 110.0f, 320.0f);
    // The frame is already in place during the wait, so it shows for 0.5 + 3 = 3.5 s.
    runAction(Sequence::create({DelayTime::create(kWaitSeconds + kShowSeconds), RemoveSelf::create()}));
}
