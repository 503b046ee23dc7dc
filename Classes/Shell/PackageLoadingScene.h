// The short loading screen before the package choice of every food: it puts the package screen's
// and the grill's pictures into the texture cache while the previous scene still shows (the whole
// intro set when the meal starts from the home screen), shows the loading art with its three
// dots, and opens the package choice 0.3 s after its own entering transition has finished. The
// music is paused and the banner hidden while it shows (and stay so while an ad-loading screen
// that came up during its fade-out shows). No button bar and no Back key.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

class PackageLoadingScene : public engine::Layer {
public:
    static constexpr float kHandOverSeconds = 0.3f;
    static constexpr int kHandOverTag = 1;

    static PackageLoadingScene* create();
    static engine::Scene* scene();

    // The pictures loaded for a meal that starts from the home screen (true) or another food.
    static const std::vector<std::string>& texturesToLoad(bool enteredFromHome);

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // A screen already on its way out hands over nothing.
    void onExitTransitionDidStart() override;
    void onExit() override;

    void loading();

protected:
    PackageLoadingScene() = default;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
