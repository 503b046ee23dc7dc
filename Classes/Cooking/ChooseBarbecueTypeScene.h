// The barbecue choice, after the barbecue package: two kind buttons drop in, marinated meat (tag 0)
// and sausage (tag 1). The tapped kind rises to become the title while the other leaves by the
// nearer side, and a list of the kind's ten meats on plates slides in. Tapping a meat records the
// whole food at once (GameDataManager::bbqIndex and a FoodData in finishedFoods, kept even if the
// player later leaves by the Back key) and leads to marinating or, for sausage, to the grill.
#pragma once

#include "ExtensionScene.h"
#include "engine/ui/Widget.h"

class ExpandScrollView;
class ItemButton;

class ChooseBarbecueTypeScene : public ExtensionScene {
public:
    // The kind buttons wait, then drop in over this long and are enabled.
    static constexpr float kDropWaitSeconds = 1.0f;
    static constexpr float kDropSeconds = 1.0f;

    static ChooseBarbecueTypeScene* create();
    static engine::Scene* scene();

    bool init() override;

    // The meat list; null until a kind is chosen.
    ExpandScrollView* getItemList() const { return itemList; }

protected:
    ChooseBarbecueTypeScene() = default;
    virtual void _initData();

private:
    void _onItemCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void _showScrollView();
    void _onMeatCallBack(ItemButton* item);

    bool typeSelected = false;
    ExpandScrollView* itemList = nullptr;  // a child of the content layer
    bool itemSelected = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
