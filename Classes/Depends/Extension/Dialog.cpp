// Dialog: the panel built from "dialog/" pictures and the game's font, the touch block, and the
// closing animation that ends in exactly one answer.
#include "Dialog.h"

#include "CallCopy.h"
#include "GameConstants.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

using namespace engine;

namespace {

const Color4B kTextColor(250, 110, 2, 255);
// These tags are how onClick tells the buttons apart. It tests only for the negative one, so a
// sender with any other tag counts as a yes.
constexpr int kPositiveIdentity = 99;
constexpr int kNegativeIdentity = 1;
constexpr float kButtonGap = 50.0f;
// Must stay above the picture names: they are built from it during static initialisation, which
// follows the order of definition within a file.
const std::string kFolder = "dialog/";
const std::string kPanelPicture = kFolder + "popup_bg.png";
const std::string kOkPicture = kFolder + "btn_ok.png";
const std::string kYesPicture = kFolder + "btn_yes.png";
const std::string kNoPicture = kFolder + "btn_no.png";

}  // namespace

Dialog* Dialog::create(const Size& size, void* userData, int type)
{
    return createAutoreleased<Dialog>(size, userData, type);
}

std::vector<std::string> Dialog::pictures(const std::vector<std::string>& selectButtons)
{
    std::vector<std::string> all = {kPanelPicture, kOkPicture, kYesPicture, kNoPicture};
    for (const std::string& button : selectButtons) all.push_back(kFolder + button);
    return all;
}

// Returning false makes create answer null, so nothing outside sees a half-built dialog. The size
// is stored first because refreshPosition reads the member later on.
bool Dialog::init(const Size& size, void* data, int type)
{
    dialogType = type;
    dialogSize = size;
    userData = data;
    if (!LayerColor::init()) return false;

    dimLayer = LayerColor::create(Color4B(0, 0, 0, 160));
    if (!dimLayer) return false;
    addChild(dimLayer);
    negativeCallback = nullptr;
    positiveCallback = nullptr;

    // Title, message and menu are children of the panel, so their positions are fractions of the
    // panel's size, not of the screen. A 600 × 330 panel puts the title at (300, 247.5), the
    // message at (300, 231) and the buttons at (300, 99).
    const float width = size.width;
    const float height = size.height;
    bgSprite = Scale9Sprite::create(kPanelPicture);
    if (!bgSprite) return false;
    bgSprite->setInsetLeft(10.0f);
    bgSprite->setInsetTop(10.0f);
    bgSprite->setInsetRight(10.0f);
    bgSprite->setInsetBottom(10.0f);
    bgSprite->setPreferredSize(size);
    bgSprite->setPosition(dimLayer->getContentSize().width / 2.0f, dimLayer->getContentSize().height / 2.0f);
    dimLayer->addChild(bgSprite);

    titleLabel = Label::createWithTTF("", gFontName, 50.0f, Size(width * 0.8f, height * 0.4f), TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
    titleLabel->setPosition(width / 2.0f, height * 0.75f);
    bgSprite->addChild(titleLabel);

    contentLabel =
        Label::createWithTTF("", gFontName, 40.0f, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::CENTER);
    // The box is whole points: the fraction of a size like 716.1 × 0.7 is dropped.
    contentLabel->setDimensions(static_cast<float>(static_cast<unsigned>(width * 0.7f)),
                                static_cast<float>(static_cast<unsigned>(height * 0.5f)));
    contentLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    contentLabel->setTextColor(kTextColor);
    bgSprite->addChild(contentLabel);

    // Whatever the type, this button is built, so positiveBtnLabel is set once init has succeeded.
    // The label is handed back through makeButton's reference parameter.
    MenuItemImage* positive =
        makeButton(dialogType == DIALOG_OK ? kOkPicture : kYesPicture, kPositiveIdentity, positiveBtnLabel);
    if (dialogType == DIALOG_OK) {
        // No no button: one built and left out of the menu would die with the frame's pool and
        // leave its label dangling.
        btnMenu = Menu::create(positive);
    } else {
        btnMenu = Menu::create(positive, makeButton(kNoPicture, kNegativeIdentity, negativeBtnLabel));
    }
    // Alignment spreads the items the menu holds at this moment, so it has to follow their
    // creation and be repeated whenever they are replaced, as setSelectBtn does.
    btnMenu->alignItemsHorizontallyWithPadding(kButtonGap);
    btnMenu->setPosition(width / 2.0f, height * 0.3f);
    bgSprite->addChild(btnMenu);

    refreshPosition();

    // The buttons lie above the dialog in the tree, so they are asked first; everything below is
    // cut off while the dialog is up (also during its closing animation).
    auto* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);
    return true;
}

// Writes the new label into the caller's member and overwrites what was there. The label is a
// child of the item, so the pointer is good only as long as the item lives, and the caller must
// put the item into the menu.
MenuItemImage* Dialog::makeButton(const std::string& picture, int identity, Label*& label)
{
    MenuItemImage* item = MenuItemImage::create(picture, picture, [this](Ref* sender) { onClick(sender); });
    item->setTag(identity);
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& size = item->getContentSize();
    // The text box has the button's own size, and with both alignments centred a later setString
    // keeps the text in the middle without moving the label.
    label = Label::createWithTTF("", gFontName, 30.0f, size, TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setPosition(size.width / 2.0f, size.height / 2.0f);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setTextColor(kTextColor);
    item->addChild(label);
    return item;
}

void Dialog::setContentText(const std::string& text)
{
    // The position depends on the panel's size alone, so a longer text grows around the same
    // centre point.
    contentLabel->setString(text);
    refreshPosition();
}

void Dialog::setPositiveBtnText(const std::string& text)
{
    positiveBtnLabel->setString(text);
}

void Dialog::setNegativeBtnText(const std::string& text)
{
    if (negativeBtnLabel) negativeBtnLabel->setString(text);
}

void Dialog::setTitleText(const std::string& text)
{
    titleLabel->setString(text);
}

void Dialog::setSelectBtn(const std::string& yesPicture, const std::string& noPicture)
{
    // The old labels go with their buttons. Both label members are reassigned by the two
    // makeButton calls below, so neither is left pointing at a removed label. A one-button dialog
    // gains its no button here, while dialogType keeps its first value.
    btnMenu->removeAllChildren();
    MenuItemImage* yes = makeButton(kFolder + yesPicture, kPositiveIdentity, positiveBtnLabel);
    MenuItemImage* no = makeButton(kFolder + noPicture, kNegativeIdentity, negativeBtnLabel);
    btnMenu->addChild(yes);
    btnMenu->addChild(no);
    btnMenu->alignItemsHorizontallyWithPadding(kButtonGap);
}

void Dialog::refreshPosition()
{
    contentLabel->setPosition(dialogSize.width / 2.0f, dialogSize.height * 0.7f);
}

void Dialog::onClick(Ref* sender)
{
    // The menu's enabled flag doubles as the "already answered" mark. It is cleared before the
    // animation starts and not set again in this class, so a second press cannot queue a second
    // answer.
    if (!btnMenu->isEnabled()) return;
    btnMenu->setEnabled(false);
    auto* item = static_cast<Node*>(sender);
    // Read now and captured by value, so the end of the animation needs nothing from the sender.
    bool negative = item->getTag() == kNegativeIdentity;
    // The panel runs the sequence, not the dialog, so the dimming stays at full size while the
    // panel shrinks. The answer is the second step and comes only after the full 0.3 s.
    bgSprite->runAction(Sequence::create({ScaleTo::create(0.3f, 0.001f), CallFunc::create([this, negative] {
                                              if (negative) {
                                                  dismiss();
                                              } else {
                                                  onBack();
                                              }
                                          })}));
}

// Both answers end here, callback first and removal second, so the callback still finds the dialog
// on its scene. With the callback unset, the dialog is just removed.
void Dialog::answer(const Callback& callback)
{
    // The callback may drop the last other reference (a scene change): hold the dialog until it
    // has removed itself.
    RefPtr<Dialog> hold(this);
    callCopy(callback, userData);
    removeFromParent();
}

// Answers at once: the shrinking and the guard against a second press belong to onClick, so a
// direct call gets neither.
void Dialog::onBack()
{
    answer(positiveCallback);
}

void Dialog::dismiss()
{
    answer(negativeCallback);
}
