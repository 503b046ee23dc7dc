// Menu items: the callback, and the images of MenuItemSprite and MenuItemImage shown by state.
#include "engine/ui/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {

namespace {

// Images sit below the item's own children.
constexpr int kImageZOrder = -1;

}  // namespace

MenuItem* MenuItem::create(Callback callback)
{
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

bool MenuItem::init(Callback callback)
{
    if (!init()) return false;
    callback_ = std::move(callback);
    return true;
}

// Does nothing while disabled or without a callback.
void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or replace callback_. The reference and the local copy
    // keep both the item and the running function alive until it returns.
    RefPtr<MenuItem> hold(this);
    Callback callback = callback_;
    callback(this);
}

// Without a disabled image, the item shows its normal one while disabled.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback)
{
    return createAutoreleased<MenuItemSprite>(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Swaps the image behind one of the three slots. False means the new image was refused and the
// slot is unchanged; null empties the slot.
bool MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // Must come before the parent test: an image already in the slot has this item as its parent
    // and would be refused.
    if (image == slot) return true;
    if (image && image->getParent()) {
        log("menu: an image that already has a parent cannot be a menu item's image");
        return false;
    }
    // The override of removeChild() also nulls the slot, which is then set anew.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // With this anchor at the origin, the image's corner meets the corner of the item's
        // content rectangle.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image, kImageZOrder);
    }
    return true;
}

// The normal image alone sets the item's size, and so the area a menu tests for touches. The other
// images do not change it, and a null image makes it zero.
void MenuItemSprite::setNormalImage(Node* image)
{
    if (!replaceImage(normal_, image)) return;
    setContentSize(normal_ ? normal_->getContentSize() : Size::ZERO);
    showImages();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    if (replaceImage(selected_, image)) showImages();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    if (replaceImage(disabled_, image)) showImages();
}

// Picks one image and hides the others. Disabled comes before selected, and a missing image falls
// back to the normal one: a disabled item without a disabled image shows normal even while
// selected.
void MenuItemSprite::showImages()
{
    Node* shown = normal_;
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected()
{
    // The base call comes first because showImages() reads the state it changes; the same order
    // holds in unselected() and setEnabled().
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showImages();
}

// Covers removal from outside as well as by replaceImage(); a child that is not an image touches
// no slot.
void MenuItemSprite::removeChild(Node* child, bool cleanup)
{
    // The slots borrow the children; a removed one may be freed right after.
    for (Node** slot : {&normal_, &selected_, &disabled_}) {
        if (child && *slot == child) *slot = nullptr;
    }
    MenuItem::removeChild(child, cleanup);
}

void MenuItemSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    // Cleared before the children go, so no slot points at a freed image.
    normal_ = selected_ = disabled_ = nullptr;
    MenuItem::removeAllChildrenWithCleanup(cleanup);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback)
{
    return createAutoreleased<MenuItemImage>(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback)
{
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

// An empty file name means no image for that state, just as a null node does in MenuItemSprite.
bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback)
{
    auto sprite = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    return MenuItemSprite::init(sprite(normal), sprite(selected), sprite(disabled), std::move(callback));
}

}  // namespace engine
