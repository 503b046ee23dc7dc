// A menu item shown by up to three nodes (usually sprites): normal, selected (while the finger is
// over it) and disabled. Without a selected or disabled image the normal one stands in. The images
// are the item's children below z 0, anchored at their bottom-left corner at the item's origin, so
// children a user adds at z 0 or more draw over them; the item takes the normal image's size.
// Opacity and colour cascade to the images.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = {});
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    // An image that already has a parent logs and is not taken; null removes the image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // An image removed from the item is no longer its image.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    MenuItemSprite() = default;

private:
    // Puts `image` in place of `slot`'s image; false (and logged) when it has another parent.
    bool replaceImage(Node*& slot, Node* image);
    void showImages();

    // Children of the item (the tree holds them).
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
