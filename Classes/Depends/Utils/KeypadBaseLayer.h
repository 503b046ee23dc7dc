// A layer that receives the Back key while it is on stage (its onKeyBackClicked does nothing
// unless a subclass says otherwise).
#pragma once

#include "KeypadDelegate.h"
#include "engine/scene/Layer.h"

class KeypadBaseLayer : public engine::Layer, public KeypadDelegate {
public:
    static KeypadBaseLayer* create();

    void onEnter() override;
    void onExit() override;
};
