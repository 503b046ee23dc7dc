// The title screen: a sizzling grill with twelve jittering foods, fire and smoke, the logo sliding
// in from the left, the background music, and Start and More. Start begins a meal through the
// package-loading screen; More opens the more-games page; the Back key asks whether to quit. It
// empties the plate model, never shows the banner and takes it down.
#pragma once

#include <string>
#include <vector>

#include "ExtensionScene.h"

class HomeScene : public ExtensionScene {
public:
    static constexpr float kButtonPauseSeconds = 0.3f;

    static HomeScene* create();
    static engine::Scene* scene();
    // The pictures of its folder, loaded as one batch before it builds (decoded in parallel).
    static const std::vector<std::string>& picturesToLoad();

    bool init() override;
    void onEnter() override;
    void onKeyBackClicked() override;
    void onButtonCallback(engine::ui::Button* button) override;

protected:
    HomeScene() = default;
    virtual void _initData();

private:
    void _addGrill();
    void _addFoods();
    void _addLogo();
    // A sparkle crossing the screen while bobbing, again every 12 s; kept, never started.
    void _showParticle();

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
