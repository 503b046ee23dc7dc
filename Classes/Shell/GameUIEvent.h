// The shared handler of the button bar: every bar press of every game scene arrives here with the
// step code of the scene it was pressed on. Back pops the scene; Next stops the loop and frying
// sounds, plays the next-step sound, drops textures no node uses and moves the play to the scene
// the step code names. Every other tag is the scenes' own business. Main thread only.
#pragma once

#include "SingleTon.h"

// What Next leads to: the values of ExtensionScene::stepCode.
enum GameStepCode {
    NEXT_PACKAGE_LOADING = 0,
    NEXT_SKEWER = 1,
    NEXT_GRILL_SKEWER = 2,
    NEXT_MARINATE = 3,
    NEXT_GRILL_MEAT = 4,
    NEXT_DECORATE = 5,
    // The cross-promotion ad-loading screen, then the share screen pushed over the decoration scene.
    NEXT_SHARE = 6,
};

class GameUIEvent : public SingleTon<GameUIEvent> {
public:
    // The step code of the scene whose button was pressed last. A code outside 0-6 changes no
    // scene (the sounds and the texture purge of Next still happen).
    int stepCode = 0;

    virtual void onButtonCallback(int tag);

private:
    void _goToStep(int code);
};
