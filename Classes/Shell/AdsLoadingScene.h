// The look of the ad-loading screen: the loading picture, the word "loading" and three blinking
// dots. While it is on stage the background music is paused and the banner hidden.
#pragma once

#include <string>
#include <vector>

#include "AdLoadingLayerBase.h"

class AdsLoadingScene : public AdLoadingLayerBase {
public:
    static AdsLoadingScene* create();
    // The pictures it shows.
    static std::vector<std::string> pictures();

    bool init() override;
    void onEnter() override;
    void onExit() override;

protected:
    AdsLoadingScene() = default;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
