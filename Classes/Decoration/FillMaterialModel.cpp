// FillMaterialModel: touches follow the same arithmetic as the holder (DecorationGesture); the close
// button is an engine button drawn by a 64-point nine-slice picture, and like every engine button
// it takes no touches while hidden with the frame.
#include "FillMaterialModel.h"

#include "DecorationGesture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace DecorationGesture;

namespace {

// Each size has a visible frame picture and a transparent one. init picks the pair, and the two
// updateTipsFrameStatus methods swap the sprite's texture between its halves.
const char* const kFramePicture = "content/common/decorate/public_frame.png";
const char* const kSmallFramePicture = "content/common/decorate/public_frame_small.png";
const char* const kTransparentPicture = "content/common/decorate/transparent.png";
const char* const kSmallTransparentPicture = "content/common/decorate/transparent_small.png";
const char* const kZoomPicture = "content/common/decorate/public_zoom.png";
const char* const kClosePicture = "content/common/decorate/public_btn_close.png";
const char* const kHideKey = "hideTipsFrame";

// Used for both the button's content size and its nine-slice picture, so the area that takes the
// touch matches what is drawn.
constexpr float kCloseSide = 64.0f;
// The frame can be grabbed this far outside its edges while it shows.
constexpr float kGrabMargin = 27.0f;

}  // namespace

std::vector<std::string> FillMaterialModel::framePictures()
{
    return {kFramePicture, kSmallFramePicture, kTransparentPicture, kSmallTransparentPicture,
            kZoomPicture,  kClosePicture};
}

ShotScreenAnswer* ShotScreenAnswer::create(const std::string& answer)
{
    return createAutoreleased<ShotScreenAnswer>(answer);
}

bool ShotScreenAnswer::init(const std::string& text)
{
    answer = text;
    return true;
}

// tipFrame is declared last in the class, so the flags handed to it here already hold their
// starting values. Moving its declaration above them would break that.
FillMaterialModel::FillMaterialModel()
    : tipFrame(
          this, kHideKey, tipsFrameVisible, shotScreen, [this] { updateTipsFrameStatusToVisibal(); },
          [this](float seconds) { updateTipsFrameStatus(seconds); })
{
    // The handler captures this, so the registration must not outlive the model; the destructor
    // removes it. An object of another type, or a text other than exactly "Yes" or "No", leaves
    // shotScreen as it was.
    NotificationCenter::getInstance()->addObserver(this, kShotScreenEvent, [this](Ref* object) {
        const auto* message = dynamic_cast<const ShotScreenAnswer*>(object);
        if (!message) return;
        if (message->getAnswer() == "Yes") shotScreen = false;
        if (message->getAnswer() == "No") shotScreen = true;
    });
}

FillMaterialModel::~FillMaterialModel()
{
    NotificationCenter::getInstance()->removeObserver(this, kShotScreenEvent);
}

FillMaterialModel* FillMaterialModel::create(const std::string& path, bool small)
{
    return createAutoreleased<FillMaterialModel>(path, small);
}

bool FillMaterialModel::init(const std::string& path, bool small)
{
    // Both paths are kept as members because hiding and showing the frame loads them again long
    // after init.
    frameImagePath = small ? kSmallFramePicture : kFramePicture;
    transparentImagePath = small ? kSmallTransparentPicture : kTransparentPicture;
    frameSize = small ? kSmallFrameSide : kFrameSide;
    if (!Sprite::init() || !Sprite::initWithFile(frameImagePath)) return false;
    // A missing frame would show the placeholder's size and put every corner out of place.
    if (TextureCache::getInstance()->isPlaceholder(getTexture())) return false;
    resourceName = path;

    _registerTouch();

    closeButton = ui::Button::create();
    closeButton->setContentSize(Size(kCloseSide, kCloseSide));
    Scale9Sprite* closeLook = Scale9Sprite::create(kClosePicture);
    closeLook->setPreferredSize(Size(kCloseSide, kCloseSide));
    closeLook->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    closeLook->setPosition(kCloseSide / 2.0f, kCloseSide / 2.0f);
    closeButton->addChild(closeLook);
    // Node space starts at the frame's bottom-left corner, so the top-left one is (0, 310), or (0,
    // 115) when small. The zoom icon takes the opposite corner, (310, 0) or (115, 0).
    closeButton->setPosition(0.0f, static_cast<float>(frameSize));
    // Only a completed tap deletes; the press itself, a drag and a cancelled touch do nothing.
    closeButton->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED) deleteSelf(sender, type);
    });

    zoomIcon = Sprite::create(kZoomPicture);
    zoomIcon->setPosition(static_cast<float>(frameSize), 0.0f);

    itemSprite = Sprite::create(path);
    itemSprite->setPosition(frameSize * 0.5f, frameSize * 0.5f);

    addChild(itemSprite);
    addChild(closeButton);
    addChild(zoomIcon);
    return true;
}

void FillMaterialModel::_registerTouch()
{
    listener = TipFrame::listenToTouches(this);
}

void FillMaterialModel::removeTouch()
{
    getEventDispatcher()->removeEventListenersForTarget(this);
}

void FillMaterialModel::enableTouch()
{
    // A fresh listener with the same handlers, never a second one beside the first.
    if (listener) getEventDispatcher()->removeEventListener(listener.get());
    _registerTouch();
}

// The button is made invisible and disabled but stays a child, because hiding, showing and
// dragging the frame go on using the closeButton pointer.
void FillMaterialModel::removeCloseBtn()
{
    closeButton->setOpacity(0);
    closeButton->setEnabled(false);
}

void FillMaterialModel::changeItemTexture(const std::string& path)
{
    resourceName = path;
    itemSprite->setTexture(path);
}

void FillMaterialModel::deleteSelf(Ref*, ui::Widget::TouchEventType)
{
    // The callback runs first, while the model still has its parent. Leaving the parent may drop
    // the last reference, so nothing may touch a member after it.
    if (deleteCallback) deleteCallback();
    removeFromParent();
}

// The flag changes along with the pictures because onTouchBegan reads it to choose the area that
// can be grabbed.
void FillMaterialModel::updateTipsFrameStatus(float)
{
    closeButton->setVisible(false);
    zoomIcon->setVisible(false);
    setTexture(transparentImagePath);
    tipsFrameVisible = false;
}

void FillMaterialModel::updateTipsFrameStatusToVisibal()
{
    closeButton->setVisible(true);
    zoomIcon->setVisible(true);
    setTexture(frameImagePath);
    tipsFrameVisible = true;
}

void FillMaterialModel::_moveInLayer(int zOrderChange)
{
    // The change is relative, so a grab and its release cancel out: order 3 becomes 53 while held
    // and 3 again afterwards. A model without a parent is left alone.
    if (Node* parent = getParent()) parent->reorderChild(this, getLocalZOrder() + zOrderChange);
}

bool FillMaterialModel::onTouchBegan(Touch* touch, Event*)
{
    // Answering false declines the touch, so no move or end follows. This is why the z-order is
    // raised only after every test has passed: each raise then has its matching end.
    if (!enable) return false;
    // In node space the tests below stay plain rectangles however the model is turned or scaled.
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    const Size size = getContentSize();
    // With the frame showing, a 310-point model can be grabbed from -27 to 337 on both axes. With
    // it hidden, only the decoration picture's own box counts, so the empty corners let touches
    // through to what lies beneath.
    const Rect area = tipsFrameVisible ? Rect(-kGrabMargin, -kGrabMargin, size.width + 2.0f * kGrabMargin,
                                              size.height + 2.0f * kGrabMargin)
                                       : itemSprite->getBoundingBox();
    if (!area.containsPoint(at)) return false;

    tipFrame.touchBegan();
    _moveInLayer(kHeldZOrderRaise);
    // Inside the handle the first movement decides: scale and turn.
    if (!zoomIcon->getBoundingBox().containsPoint(at)) touchMode = MODE_MOVE;
    // The angle at touch-down stays fixed for the whole touch; each move passes the same value to
    // applyMovement.
    startRotation = getRotation();
    return true;
}

void FillMaterialModel::onTouchMoved(Touch* touch, Event*)
{
    // A touch that began on the zoom handle left the mode at MODE_NONE, and its first movement
    // settles it here. A touch begun elsewhere is already MODE_MOVE and stays so.
    if (touchMode == MODE_NONE) touchMode = MODE_SCALE_ROTATE;
    tipsFrameVisible = true;
    applyMovement(this, touchMode, touch, moveLimitRect, halfDiagonal(frameSize, frameSize), startRotation, closeButton,
                  zoomIcon);
}

void FillMaterialModel::onTouchEnded(Touch*, Event*)
{
    // Undoes onTouchBegan step by step. Without the reset to MODE_NONE, the next touch on the zoom
    // handle would still carry the previous touch's mode.
    tipFrame.touchEnded();
    _moveInLayer(-kHeldZOrderRaise);
    touchMode = MODE_NONE;
}

void FillMaterialModel::onTouchCancelled(Touch* touch, Event* event)
{
    // A cancelled touch needs the same undoing, or the model would stay 50 orders too high.
    onTouchEnded(touch, event);
}

void FillMaterialModel::onEnter()
{
    Sprite::onEnter();
    tipFrame.entered();
    // setIsHidden merely stores its flag; it takes effect here, each time the model enters the
    // stage, and after tipFrame.entered() so that the hiding has the last word.
    if (isHidden) updateTipsFrameStatus(0.0f);
}

void FillMaterialModel::onExitTransitionDidStart()
{
    // onExit calls leaving() as well, so one departure can reach it twice. Both calls come before
    // the base class's own exit work.
    tipFrame.leaving();
    Sprite::onExitTransitionDidStart();
}

void FillMaterialModel::onExit()
{
    tipFrame.leaving();
    Sprite::onExit();
}

void FillMaterialModel::draw(Renderer* renderer, const Mat4& transform)
{
    // Runs ahead of the sprite's own drawing, so a texture or visibility changed by it already
    // counts in this frame.
    tipFrame.beforeDraw();
    Sprite::draw(renderer, transform);
}
