// The first scene: a splash picture and a one-shot armature animation with a sound, while the
// configuration is loaded, the play record set up and every ad preloaded (on the first frame).
// When both the loading and the animation are done, the platform's news page is requested and the
// home screen fades in.
//
// An armature that cannot be made, or has no first movement, counts as done at once, so a broken
// animation never holds the game on this screen. The change to the home screen happens once, when
// the count first reaches two.
#pragma once

#include "engine/scene/LayerColor.h"

class LoadingScene : public engine::LayerColor {
public:
    static constexpr const char* kArmatureName = "NewAnimation";

    static LoadingScene* create();
    static engine::Scene* scene();

    bool init() override;

    // Loads the configuration, sets up the play record and preloads the ads.
    void preLoad();
    // One of the two completion events.
    void onCallBack();

    int getLoadCount() const { return loadCount; }

protected:
    LoadingScene() = default;

private:
    int loadCount = 0;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
