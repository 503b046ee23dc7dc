// The skewering step of the skewer package: four category buttons drop in, the stick spins in, and
// a list of ten pieces per category slides in. Each tapped piece flies onto the stick right after
// the previous one; a stick takes at most five pieces and only what fits. A full stick, or a
// refused piece, shows Next (step code NEXT_GRILL_SKEWER), which records the skewer as a finished
// food. Reset, shown from the first piece on, spins the stick away and brings it back empty.
//
// GameDataManager::stickItems holds one code per piece on the stick, appended at the tap (so a
// Next pressed while the last piece flies includes it) and emptied when the scene is built and on
// Reset. While a reset runs, a flight or refusal that ends neither takes taps again nor shows Next:
// only the returning stick does, so no piece can be added to a stick about to be emptied.
#pragma once

#include "ExtensionScene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}
class ExpandScrollView;
class ItemButton;

class StickFoodScene : public ExtensionScene {
public:
    static constexpr int kCategoryCount = 4;
    static constexpr int kItemsPerCategory = 10;
    static constexpr int kMaxPieces = 5;
    // Where the first piece's left edge goes, and the gap after each piece (stick points).
    static constexpr float kFirstPieceX = 150.0f;
    static constexpr float kPieceGap = 8.0f;
    // A piece whose right edge would pass the stick's width minus this is refused...
    static constexpr float kRefuseMargin = 30.0f;
    // ... and one passing the width minus this makes the stick full.
    static constexpr float kFullMargin = 190.0f;
    static constexpr int kStickZ = 10;
    static constexpr const char* kNoSpaceText = "You do not have enough space to add that food.";

    static StickFoodScene* create();
    static engine::Scene* scene();

    bool init() override;
    // The dispatcher first, then Reset and Next.
    void onButtonCallback(engine::ui::Button* button) override;

    engine::Sprite* getStick() const { return stick; }
    ExpandScrollView* getItemList() const { return itemList; }
    int getSelectedType() const { return selectedType; }
    engine::ui::Button* getSelectedTypeButton() const { return selectedTypeButton; }
    bool isAddingFood() const { return canAddFood; }
    bool isListReady() const { return listReady; }

protected:
    StickFoodScene() = default;
    virtual void _initData();

    void _showFoodScrollView(int type);
    void _onTypeCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void _onItemCallBack(ItemButton* item);
    void _addFood(engine::Sprite* piece, int item);

private:
    void _addTypeButton(int type);
    void _setTypeButtonPictures(engine::ui::Button* button, bool highlighted);
    // The list, one visible width right of its place, waits, slides in over 0.5 s, scrolls to its
    // left end and lets category taps in.
    void _slideListIn(float delaySeconds);
    void _refuse(engine::Sprite* piece);
    void _accept(engine::Sprite* piece, engine::Vec2 target, bool full);
    void _reset();
    void _recordSkewer();

    // Owned by the content layer; null until the first list is shown.
    ExpandScrollView* itemList = nullptr;
    engine::Sprite* stick = nullptr;
    int selectedType = 0;
    bool canAddFood = true;
    // A child of the UI layer.
    engine::ui::Button* selectedTypeButton = nullptr;
    bool listReady = false;
    bool resetting = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
