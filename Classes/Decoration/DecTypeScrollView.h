// The strip of decoration categories: a bar picture behind a scroll view with one icon button per
// category. Tapping an icon selects its category (the icon shows its "_h" picture) and reports it
// as selected; tapping the selected icon again deselects it; tapping another switches the
// selection and reports only the new category. A drag that scrolls the bar cancels the icon's
// press, so it reports nothing.
//
// Icons: iconFolder + decIconName + ".png", highlighted iconFolder + decIconName + "_h.png". An
// icon's tag is its index in the loaded list. The caller sets typeCallback and iconFolder directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DecorateTypeConfigData.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class ExpandScrollView;

class DecTypeScrollView : public engine::Layer {
public:
    // 1 lays the icons out in a row, first at the left; any other value in a column, first at the top.
    using Direction = int;
    static constexpr Direction HORIZONTAL = 1;
    static constexpr Direction VERTICAL = 0;

    // Autoreleased, or null. The scene passes 160 x 550.
    static DecTypeScrollView* createWithSize(const engine::Size& size);
    using engine::Layer::init;
    bool init(const engine::Size& size);

    // Takes effect at the next loadType.
    void setDirection(Direction value) { direction = value; }
    Direction getDirection() const { return direction; }

    // Replaces the icons by one per record and clears the selection.
    void loadType(const std::vector<DecorateTypeConfigData>& list);

    // Receives every selection change: (index, record, selected).
    std::function<void(int, DecorateTypeConfigData, bool)> typeCallback;
    std::string iconFolder;

    // Every icon's touch events; only a touch that ends on the icon counts.
    void _itemSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Every icon drops in from twice the screen height above, disabled until it lands.
    void showAll();
    // Every icon jumps up by twice the screen height.
    void hideAll();
    // On a vertical bar: one view height further down or back up, within the list.
    void scrollToNext();
    void scrollToPre();
    // The scroll position in whole percent, also kept in scrollPercent.
    int getPercent();
    // Highlights and reports the icon of `index` as selected when it is in sight (its middle at
    // 0.3 of its height above or below its bottom edge lies in the view), else logs
    // "touch no in scrollview". The former selection keeps its picture.
    void selectBtn(int index);
    // For buttons named "up" and "down": a released one scrolls back or forward.
    void _onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Sprite* getBarSprite() const { return barSprite; }
    ExpandScrollView* getScrollView() const { return scrollView; }
    engine::ui::Button* getSelectedIcon() const { return selectedIcon; }
    const std::vector<DecorateTypeConfigData>& getRecords() const { return records; }

protected:
    DecTypeScrollView() = default;

private:
    std::string iconPicture(const DecorateTypeConfigData& record, bool highlighted) const;
    std::vector<engine::ui::Button*> icons() const;

    // Children (owned through the tree); selectedIcon is one of the icons or null.
    engine::Sprite* barSprite = nullptr;
    int scrollPercent = 0;
    engine::ui::Button* selectedIcon = nullptr;
    std::vector<DecorateTypeConfigData> records;
    ExpandScrollView* scrollView = nullptr;
    Direction direction = HORIZONTAL;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
