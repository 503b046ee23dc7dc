// MenuItemSprite: the images shown by state, below the item's own children.
#include "engine/ui/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// Images sit below the item's own children.
constexpr int kImageZOrder = -1;

}  // namespace

// Keeps up to three images as children and makes at most one visible. The setters swap a child
// through replaceImage, and showImages then picks the visible one from the enabled and selected
// states. The state methods update MenuItem first and then call showImages, which reads the new
// state. The removal overrides clear the slots, so no slot is left pointing at a removed child.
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

// Returns false only when the image is refused, and the slot then keeps its old image. slot refers
// to one of the three members.
bool MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // Has to come before the parent check, because the image already in the slot has this item as
    // its parent.
    if (image == slot) return true;
    if (image && image->getParent()) {
        log("menu: an image that already has a parent cannot be a menu item's image");
        return false;
    }
    // The removeChild override also clears the slot, as slot is the member itself; the next line
    // then fills it.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image, kImageZOrder);
    }
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    if (!replaceImage(normal_, image)) return;
    // Only the normal image sizes the item; without one the size is zero.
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

void MenuItemSprite::showImages()
{
    Node* shown = normal_;
    // Being disabled outweighs being selected: a disabled item without a disabled image shows the
    // normal one, even while selected.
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
    // Cleared before the children go, since the slots do not keep them alive.
    normal_ = selected_ = disabled_ = nullptr;
    MenuItem::removeAllChildrenWithCleanup(cleanup);
}

}  // namespace engine
