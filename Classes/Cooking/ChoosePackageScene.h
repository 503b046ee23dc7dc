// The first cooking screen of every food: two packages, skewers (tag 0) and barbecue (tag 1), each a
// name tag and a food picture that enter, land and wait for a tap. On the first food after the home
// screen the backyard first zooms onto the grill, its lid opens, the net goes on and the fire
// starts, with the cross-promotion ad-loading screen over it; later foods find the grill open and
// burning. The chosen package goes to GameDataManager::packageIndex at the tap; one second later the
// skewering scene or the barbecue choice follows. The grill loop started when the second package
// lands plays on into the following scenes.
#pragma once

#include "ExtensionScene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

class ChoosePackageScene : public ExtensionScene {
public:
    // The packages start to enter 5.3 s after the scene entered the stage with the intro, 1.1 s
    // without it, and take this long to land.
    static constexpr float kEntranceSeconds = 1.0f;
    // From the tap to the scene change.
    static constexpr float kLeaveSeconds = 1.0f;

    static ChoosePackageScene* create();
    static engine::Scene* scene();

    bool init() override;
    // On stage, the buttons' pictures decode in the background (building loads only what shows).
    void onEnter() override;

protected:
    ChoosePackageScene() = default;
    virtual void _initData();

private:
    void _showGrill(bool intro);
    void _showFire();
    void _showItems();
    void _onItemCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void _layNet();
    void _playIntro();

    // The open grill carrying the net and the fire; a child of the content layer.
    engine::Sprite* grill = nullptr;
    bool itemSelected = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
