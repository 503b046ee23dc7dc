// A second form of the barbecue meat list, kept beside ChooseBarbecueTypeScene and never opened by
// the game (so it has no factory): the kind chosen beforehand (GameDataManager::bbqType) stands as
// the title, and the list of its ten meats is there at once, shown to its right end and back once.
// A meat is chosen and recorded as in the barbecue choice.
#pragma once

#include "ExtensionScene.h"
#include "engine/ui/Widget.h"

class ExpandScrollView;

class ChooseBarbecueFoodScene : public ExtensionScene {
public:
    bool init() override;

    ExpandScrollView* getItemList() const { return itemList; }

protected:
    ChooseBarbecueFoodScene() = default;
    virtual void _initData();

private:
    void _onItemCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    ExpandScrollView* itemList = nullptr;  // a child of the content layer
    bool itemSelected = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
