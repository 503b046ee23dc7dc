// The decoration step: the cooked foods of the meal lie on the default plate and dish, the category
// bar slides in along the left edge, a category opens its item list beside the bar, and an item
// either changes the background or puts a new decoration on the plate with a sparkle. Every food
// and decoration lives in the plate model (DecorateManager), attached to the content layer, which
// the share screen pushed over this scene by Next copies and eats. Reset asks, empties the plate and
// builds the default plate again.
//
// Next is the dispatcher's (step code NEXT_SHARE); this scene stays beneath the share screen with
// the plate model attached. An item whose picture cannot be loaded is logged and placed nowhere.
#pragma once

#include <string>

#include "DecorateConfigData.h"
#include "DecorateTypeConfigData.h"
#include "ExtensionScene.h"

namespace engine {
class Sprite;
}
class DecTypeScrollView;
class ItemScrollView;

class DecorateScene : public ExtensionScene {
public:
    // Next takes no press for this long after a Reset.
    static constexpr float kNextPauseSeconds = 1.0f;

    static DecorateScene* create();
    static engine::Scene* scene();

    bool init() override;
    // Once the scene is in, the icons of every category's list decode in the background.
    void onEnterTransitionDidFinish() override;
    // The base first for every tag, then Reset.
    void onButtonCallback(engine::ui::Button* button) override;

    // The bar's report: a selecting tap opens or refills the list, a deselecting one closes it.
    void onTypeCallback(int index, DecorateTypeConfigData record, bool selected);
    // The list's report: item `itemNumber` of the current category.
    void onDecorationCallback(int itemNumber, DecorateConfigData data);
    // The list's OK action; nothing in the game invokes it.
    void onDecorateOK();

    engine::Sprite* getBackground() const { return background; }
    DecTypeScrollView* getTypeBar() const { return typeBar; }
    // Null while no list is open; still set while a closing list slides out.
    ItemScrollView* getItemList() const { return itemList; }
    const std::string& getCurTypeName() const { return curTypeName; }

protected:
    DecorateScene() = default;
    virtual void _initData();
    // The foods, the plate and the dish in the plate model, and the categories in the bar.
    void _initDefaultDecorate();
    void _reset();

private:
    // What one item puts on the plate, before it goes in.
    struct Placement {
        engine::Node* node = nullptr;
        int kind = 0;
        engine::Vec2 position;
        int zOrder = 0;
    };
    // `picture` is the item's picture, known to load.
    Placement _makePlacement(const std::string& type, int itemNumber, const std::string& picture,
                             const DecorateConfigData& data) const;
    void _openItemList();
    void _closeItemList();
    void _pauseNext();

    // Children (owned through the tree); the members only point to them.
    engine::Sprite* background = nullptr;
    DecTypeScrollView* typeBar = nullptr;
    ItemScrollView* itemList = nullptr;
    std::string curTypeName;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
