// A menu: a full-screen layer holding MenuItems, centred on the screen until placed (its position
// is where the items' origin lies). One swallowing touch listener at the menu's place in the scene
// graph: a touch that begins on an enabled, visible item is claimed; the item under the finger shows
// selected while the finger stays on it, and the item under the finger when it is lifted is
// activated, once per touch. A disabled or hidden menu takes no touches; a menu disabled during a
// touch activates nothing at its end.
//
// Items are its children; other children are drawn but never touched. Removing an item (also the
// one under the finger) is allowed at any time, from its own callback too.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    static constexpr float kDefaultPadding = 5.0f;

    // Null entries are skipped, so a list may end with nullptr.
    template <class... Items>
    static Menu* create(Items... items)
    {
        return createWithArray({static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Side by side, centred on the menu's origin, `padding` points apart (scaled sizes count).
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    // Top to bottom in the order of the children, centred on the menu's origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    // The item under the finger now, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;

private:
    std::vector<MenuItem*> items() const;
    // The enabled, visible item drawn on top at the world point, or null.
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool isShownOnStage() const;
    void select(MenuItem* item);

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
