// GameUILayoutLayer: the buttons' pictures, places and animations.
#include "GameUILayoutLayer.h"

#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

// Makes the navigation buttons on demand and sets their place, state and motion for each layout.
// The layout methods reach a button through _button, which fills the member slot once and retags
// it, or through _showButton, which also brings it back to a shown, enabled and still state.
// Placement follows, and looping actions start last because some of them move the button relative
// to where it stands. Presses of every button come together in _onButtonCallback, which passes
// finished ones to buttonCallback.
constexpr const char* kNextPicture = "content/common/button/btn_next.png";
constexpr const char* kBackPicture = "content/common/button/btn_back.png";
constexpr const char* kDownloadPicture = "content/common/button/btn_download.png";
constexpr const char* kEmailPicture = "content/common/button/btn_email.png";
constexpr const char* kHomePicture = "content/common/button/btn_home.png";

}  // namespace

GameUILayoutLayer* GameUILayoutLayer::create()
{
    return createAutoreleased<GameUILayoutLayer>();
}

// The one picture is passed for all three button states, so a pressed or disabled button gets no
// picture of its own.
Button* GameUILayoutLayer::_createButton(const std::string& picture)
{
    Button* button = Button::create(picture, picture, picture);
    button->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { _onButtonCallback(sender, type); });
    return button;
}

void GameUILayoutLayer::_onButtonCallback(Ref* sender, Widget::TouchEventType type)
{
    if (type != Widget::TouchEventType::ENDED || !buttonCallback) return;
    // A copy is called, so the running function stays alive even if the handler replaces
    // buttonCallback or brings down the scene that holds this bar.
    auto callback = buttonCallback;
    callback(static_cast<Button*>(sender));
}

// The slot is a reference to one of the button members, so the new pointer lands in the member and
// the next call finds it. An existing button keeps its visibility, enabled state and running
// actions; only the tag is written again.
Button* GameUILayoutLayer::_button(Button*& slot, const char* picture, int tag)
{
    if (!slot) {
        slot = _createButton(picture);
        addChild(slot, 0);
    }
    slot->setTag(tag);
    return slot;
}

Button* GameUILayoutLayer::_showButton(Button*& slot, const char* picture, int tag)
{
    Button* button = _button(slot, picture, tag);
    button->setVisible(true);
    button->setEnabled(true);
    // Without this a second layout call would stack a new endless action on the old one. A hop or
    // drop cut short can leave the button off its place, so callers set the position after this
    // call.
    button->stopAllActions();
    button->setRotation(0.0f);
    return button;
}

// One round lasts 3 s: 0.5 up, 0.5 down, 2 at rest. ScaleTo aims at absolute sizes, so a pulse
// that starts at an odd scale still ends its round at 1.0.
void GameUILayoutLayer::_pulse(Button* button)
{
    button->runAction(RepeatForever::create(Sequence::create(
        {EaseBounceIn::create(ScaleTo::create(0.5f, 1.1f)), ScaleTo::create(0.5f, 1.0f), DelayTime::create(2.0f)})));
}

void GameUILayoutLayer::showNextLayout(bool pulse)
{
    Button* button = _showButton(nextButton, kNextPicture, TAG_NEXT);
    TiskVisibleRect::setPositionAdapted(button, 900.0f, 580.0f, BORDER_RIGHT, BORDER_TOP);
    if (pulse) _pulse(button);
}

void GameUILayoutLayer::showBackLayout(bool pulse)
{
    Button* button = _showButton(backButton, kBackPicture, TAG_BACK);
    TiskVisibleRect::setPositionAdapted(button, 58.0f, 580.0f, BORDER_LEFT, BORDER_TOP);
    if (pulse) _pulse(button);
}

void GameUILayoutLayer::showResetLayout(bool hop)
{
    Button* button = _showButton(resetButton, "content/common/button/btn_reset.png", TAG_RESET);
    TiskVisibleRect::setPositionAdapted(button, 900.0f, 476.0f, BORDER_RIGHT, BORDER_TOP);
    if (!hop) return;
    // The jump has no displacement, so the button lands where it took off and does not drift. A
    // round is 3 s of hop and 5 s of rest.
    button->runAction(RepeatForever::create(
        Sequence::create({EaseBounceIn::create(JumpBy::create(3.0f, Vec2::ZERO, 10.0f, 1)), DelayTime::create(5.0f)})));
}

void GameUILayoutLayer::showMakeUILayout(bool pulse)
{
    showNextLayout(pulse);
    showBackLayout(pulse);
}

void GameUILayoutLayer::showEatAgainLayout(bool, bool animated)
{
    Button* button = _showButton(againButton, "content/common/button/btn_again.png", TAG_AGAIN);
    if (!animated) {
        TiskVisibleRect::setPositionAdapted(button, 480.0f, 320.0f, BORDER_NONE, BORDER_NONE);
        return;
    }
    float height = Director::getInstance()->getVisibleSize().height;
    // _showButton has just enabled the button, so it is disabled again for the flight.
    button->setEnabled(false);
    // The start lies one visible height above the resting place, and the move below covers the
    // same height. With a height of 640 the requested y is 960, and the move is 640 down, back to
    // 320.
    TiskVisibleRect::setPositionAdapted(button, 480.0f, height + 320.0f, BORDER_NONE, BORDER_NONE);
    // Runs as the last step of an action on this same button, so the captured pointer is valid
    // then. Stopping the drop early also drops this step, and the button then has to be enabled by
    // other means, as _showButton does.
    auto landed = [button] {
        button->setEnabled(true);
        button->runAction(
            RepeatForever::create(Sequence::create({EaseBounceIn::create(ScaleTo::create(1.0f, 1.1f)),
                                                    DelayTime::create(1.0f), ScaleTo::create(1.0f, 1.0f)})));
    };
    button->runAction(
        Sequence::create({EaseBackOut::create(MoveBy::create(2.0f, Vec2(0.0f, -height))), CallFunc::create(landed)}));
}

void GameUILayoutLayer::showShareUILayout(bool)
{
    // These three go through _button, so a repeated call places them again but leaves their
    // visibility and enabled state alone. Next and Back below are shown and enabled each time.
    TiskVisibleRect::setPositionAdapted(_button(downloadButton, kDownloadPicture, TAG_DOWNLOAD), 58.0f, 380.0f,
                                        BORDER_LEFT, BORDER_TOP);
    TiskVisibleRect::setPositionAdapted(_button(emailButton, kEmailPicture, TAG_EMAIL), 58.0f, 480.0f, BORDER_LEFT,
                                        BORDER_TOP);
    TiskVisibleRect::setPositionAdapted(_button(homeButton, kHomePicture, TAG_HOME), 900.0f, 480.0f, BORDER_RIGHT,
                                        BORDER_TOP);
    showNextLayout(false);
    showBackLayout(false);
}

// Built once on first use from the same constants the buttons are made with, so the names cannot
// drift apart. A button added to the share layout needs its picture added here too.
const std::vector<std::string>& GameUILayoutLayer::shareLayoutPictures()
{
    static const std::vector<std::string> pictures = {kDownloadPicture, kEmailPicture, kHomePicture, kNextPicture,
                                                      kBackPicture};
    return pictures;
}

void GameUILayoutLayer::showHomeUILayout(bool animated)
{
    Button* start = _button(startButton, "content/home/btn_start.png", TAG_PLAY);
    Button* more = _button(moreButton, "content/home/btn_more.png", TAG_MORE);
    TiskVisibleRect::setPosition(more, 15.0f, 15.0f, BORDER_LEFT, BORDER_BOTTOM);
    if (!animated) {
        TiskVisibleRect::setPositionAdapted(start, 444.0f, 200.0f, BORDER_NONE, BORDER_NONE);
        return;
    }
    TiskVisibleRect::setPositionAdapted(start, 480.0f, 200.0f, BORDER_NONE, BORDER_NONE);
    for (Button* button : {start, more}) {
        // Both are disabled as well as transparent, since opacity alone would not stop presses.
        // Each is enabled by the last step of its own sequence, 2.5 s after this call: 2 s of
        // waiting and 0.5 s of fading.
        button->setEnabled(false);
        button->setOpacity(0);
    }
    _showHomeButtonAnimation(more, 0.5f, 2.0f);
    auto pulse = [start] {
        start->setEnabled(true);
        start->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(1.0f), EaseBounceOut::create(ScaleTo::create(1.0f, 1.1f)),
                              ScaleTo::create(1.0f, 1.0f)})));
    };
    start->runAction(Sequence::create({DelayTime::create(2.0f), FadeIn::create(0.5f), CallFunc::create(pulse)}));
}

// The fade length comes first in the parameters, but the delay is played first.
void GameUILayoutLayer::_showHomeButtonAnimation(Button* button, float fadeSeconds, float delaySeconds)
{
    button->runAction(
        Sequence::create({DelayTime::create(delaySeconds), EaseBounceOut::create(FadeIn::create(fadeSeconds)),
                          CallFunc::create([button] { button->setEnabled(true); })}));
}

void GameUILayoutLayer::hideNext()
{
    // The slot stays filled, so a later show call reuses the button. Its actions are not stopped
    // here but by that call.
    if (!nextButton) return;
    nextButton->setVisible(false);
    nextButton->setEnabled(false);
}

void GameUILayoutLayer::hideReset()
{
    if (!resetButton) return;
    resetButton->setVisible(false);
    resetButton->setEnabled(false);
}

bool GameUILayoutLayer::eatAgainIsShow() const
{
    // True from the moment the button is shown, so also during its drop, while it still takes no
    // presses.
    return againButton && againButton->isVisible();
}

Node* GameUILayoutLayer::getButton(int tag) const
{
    return getChildByTag(tag);
}
