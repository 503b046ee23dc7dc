// DecorationUtil: the close button is an engine button, which takes no touches while hidden, so a
// holder whose frame is hidden is dragged, never closed, by a touch on the invisible button.
#include "DecorationUtil.h"

#include <algorithm>

#include "DecorationGesture.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace DecorationGesture;

namespace {

const char* const kFramePicture = "content/common/decorate/public_frame_small.png";
const char* const kZoomPicture = "content/common/decorate/public_zoom.png";
const char* const kClosePicture = "content/common/decorate/public_btn_close.png";
const char* const kHideKey = "hideFrame";

// Above children added at a lower z, so the frame, handle and close button draw over the
// decoration they surround.
constexpr int kFrameZ = 100;
// Margins of the nine-slice picture: the outer 10 points on each side keep their thickness while
// the middle stretches to the decoration's size.
constexpr float kFrameInset = 10.0f;

}  // namespace

// tipFrame is declared last in the class, so frameVisible and offStage already hold their defaults
// when it is built with them. The lambdas call the virtual show and hide methods, so a subclass's
// override takes effect here too.
DecorationUtil::DecorationUtil()
    : tipFrame(
          this, kHideKey, frameVisible, offStage, [this] { updateFrameStatusToVisible(); },
          [this](float seconds) { updateFrameStatus(seconds); })
{
}

DecorationUtil* DecorationUtil::createDefault(const Size& size)
{
    return create(size, kFramePicture, kZoomPicture, kClosePicture);
}

DecorationUtil* DecorationUtil::create(const Size& size, const std::string& framePicture,
                                       const std::string& zoomPicture, const std::string& closePicture)
{
    return createAutoreleased<DecorationUtil>(size, framePicture, zoomPicture, closePicture);
}

bool DecorationUtil::init(const Size& size, const std::string& framePicture, const std::string& zoomPicture,
                          const std::string& closePicture)
{
    if (!Node::init()) return false;
    frameImagePath = framePicture;
    zoomImagePath = zoomPicture;
    // Each side is raised to the minimum on its own: a decoration of 80 by 200 gets a frame of 130
    // by 200.
    const Size frameSize(std::max(size.width, kMinFrameSide), std::max(size.height, kMinFrameSide));

    frame = Scale9Sprite::create(framePicture);
    frame->setInsetLeft(kFrameInset);
    frame->setInsetRight(kFrameInset);
    frame->setInsetTop(kFrameInset);
    frame->setInsetBottom(kFrameInset);
    frame->setPreferredSize(frameSize);
    frame->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    frame->setPosition(Vec2::ZERO);
    addChild(frame, kFrameZ);

    // The frame is centred on the holder's origin, so its box gives the corners directly: for a
    // 130 by 130 frame the handle goes to (65, -65) and the close button to (-65, 65).
    const Rect box = frame->getBoundingBox();
    zoomHandle = Sprite::create(zoomPicture);
    zoomHandle->setPosition(box.getMaxX(), box.getMinY());
    addChild(zoomHandle, kFrameZ);

    closeButton = ui::Button::create(closePicture, closePicture, closePicture);
    closeButton->setPosition(box.getMinX(), box.getMaxY());
    closeButton->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED) _onClose();
    });
    addChild(closeButton, kFrameZ);

    listener = TipFrame::listenToTouches(this);

    const Size handle = zoomHandle->getContentSize();
    // Frame plus one handle in each direction; onTouchBegan builds its touch area from this size,
    // while scaling measures against the frame's own size.
    setContentSize(Size(frameSize.width + handle.width, frameSize.height + handle.height));
    return true;
}

void DecorationUtil::_onClose()
{
    // The callback runs while the holder is still in the tree. Removal comes last because it can
    // release the holder, so no member may be touched after it.
    if (closeCallback) closeCallback();
    removeFromParent();
}

void DecorationUtil::setIgnoreTip(bool ignore)
{
    // Hides the frame whichever value is passed; turning the tip back on does not by itself show
    // it again.
    ignoreTip = ignore;
    updateFrameStatus(0.0f);
}

void DecorationUtil::updateFrameStatus(float)
{
    closeButton->setVisible(false);
    zoomHandle->setVisible(false);
    frame->setVisible(false);
    frameVisible = false;
}

void DecorationUtil::updateFrameStatusToVisible()
{
    closeButton->setVisible(true);
    zoomHandle->setVisible(true);
    frame->setVisible(true);
    frameVisible = true;
}

// A turned rectangle becomes the upright box around it: a 100 by 100 square at 45 degrees gives
// about 141 by 141. Only the origin goes on to the screen, so the size is right as long as no
// ancestor is scaled or turned.
Rect DecorationUtil::_toScreen(const Rect& local) const
{
    Rect area = getNodeToParentAffineTransform().applyToRect(local);
    if (Node* parent = getParent()) area.origin = parent->convertToWorldSpace(area.origin);
    return area;
}

bool DecorationUtil::onTouchBegan(Touch* touch, Event*)
{
    // Starts at the frame's lower left corner in the holder's space, (-65, -65) for a 130 by 130
    // frame.
    Rect area(frame->getPosition() - frame->getAnchorPointInPoints(), getContentSize());
    if (frameVisible) {
        const Size handle = zoomHandle->getContentSize();
        area.origin -= Vec2(handle.width / 2.0f, handle.height / 2.0f);
        area.size = Size(area.size.width + handle.width, area.size.height + handle.height);
    }
    const Vec2 at = touch->getLocation();
    // Declining here keeps the touch from being swallowed, so listeners further down still receive
    // it.
    if (!_toScreen(area).containsPoint(at)) {
        log("dont contain");
        return false;
    }
    // Returns before a mode is chosen: touchMode stays MODE_NONE and the first movement turns it
    // into a plain drag, which is how such a holder can never scale or turn.
    if (ignoreTip) {
        updateFrameStatus(0.0f);
        return true;
    }
    tipFrame.touchBegan();
    touchMode = _toScreen(zoomHandle->getBoundingBox()).containsPoint(at) ? MODE_SCALE_ROTATE : MODE_MOVE;
    // Base for the whole gesture, as turning is computed from the touch's start: from 30 degrees,
    // a finger that has gone 20 degrees anticlockwise gives 10.
    startRotation = getRotation();
    return true;
}

void DecorationUtil::onTouchMoved(Touch* touch, Event*)
{
    if (touchMode == MODE_NONE) touchMode = MODE_MOVE;
    frameVisible = !ignoreTip;
    const Size frameSize = frame->getContentSize();
    // The frame's content size ignores the holder's scale, so the divisor stays constant during a
    // gesture. A 130 by 130 frame gives about 91.9, and a finger 110 points from the centre then
    // sets a scale of about 1.2.
    applyMovement(this, touchMode, touch, moveLimitRect, halfDiagonal(frameSize.width, frameSize.height), startRotation,
                  closeButton, zoomHandle);
}

void DecorationUtil::onTouchEnded(Touch*, Event*)
{
    tipFrame.touchEnded();
    touchMode = MODE_NONE;
}

void DecorationUtil::onTouchCancelled(Touch* touch, Event* event)
{
    // A cancelled touch must also reset the mode, or the next drag with the tip ignored would
    // inherit it.
    onTouchEnded(touch, event);
}

void DecorationUtil::onEnter()
{
    Node::onEnter();
    tipFrame.entered();
}

void DecorationUtil::onExitTransitionDidStart()
{
    // Called before the base here and again in onExit, so TipFrame.leaving has to bear being run
    // twice for one exit.
    tipFrame.leaving();
    Node::onExitTransitionDidStart();
}

void DecorationUtil::onExit()
{
    tipFrame.leaving();
    Node::onExit();
}

void DecorationUtil::draw(Renderer* renderer, const Mat4& transform)
{
    // Runs on every draw of the holder, ahead of the base's own drawing.
    tipFrame.beforeDraw();
    Node::draw(renderer, transform);
}
