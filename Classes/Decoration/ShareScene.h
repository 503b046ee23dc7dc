// The last step of a meal, pushed over the decoration scene: the decorated plate on the table,
// eaten bite by bite wherever the player lifts a finger, its glasses drunk, the again button once
// everything is gone, the picture saved to the album or e-mailed, and Next (another food) or Home
// (start over). Back, by key or button, returns to the decoration scene with its plate untouched.
//
// The plate on screen is the plate model's copy (DecorateManager::beginFinishedFood into
// `foodLayer`); the model's own layers stay with the decoration scene underneath. The chosen
// background is not carried over: the share screen has the table's own picture. Leaving happens
// once: the first of Back (key or button), Next or a yes to start over marks the screen as
// leaving, and from then on it takes no button and the Back key only closes a dialog.
#pragma once

#include <string>
#include <vector>

#include "ExtensionScene.h"
#include "engine/math/Size.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine
class DecorateManager;
class EatLayer;

class ShareScene : public ExtensionScene {
public:
    static constexpr float kButtonPauseSeconds = 1.0f;
    static constexpr float kHintLeaveSeconds = 1.0f;
    static constexpr const char* kAlbumName = "BBQ";
    static constexpr const char* kScreenshotName = "/shotscreen.png";
    static constexpr const char* kMailSubject = "BBQ";
    static constexpr const char* kMailBody =
        "Check out the BBQ I just made!  Download the app from the link below and see if you can make a better one!";
    static constexpr const char* kSavedText = "Your image has been saved to your Camera Roll!";
    static constexpr const char* kNotSavedText =
        "This app does not have access to your photos.You can enable access in Privacy Setting.";
    static constexpr const char* kStartOverText = "Do you want to start over with a new food?";
    static constexpr engine::Size kNotSavedDialogSize{716.1f, 501.6f};

    static ShareScene* create();
    static engine::Scene* scene();

    // The pictures the built screen shows (the table, the hint, the bar's buttons), decoded as one
    // batch when it is built.
    static const std::vector<std::string>& picturesToLoad();

    bool init() override;
    // Places the plate's layers and takes the rest a step a frame (its flat pictures, the glass and
    // sauce copies) while the fade still shows the decoration scene: the frame that builds the
    // screen does not make them all.
    void onEnter() override;
    // Completes the plate before the screen is first drawn.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, bool parentTransformChanged) override;
    void onExit() override;
    void onKeyBackClicked() override;
    void onNotificationCallback(engine::Ref* sender) override { (void)sender; }
    void onButtonCallback(engine::ui::Button* button) override;

    // The touch layer's hooks: a touch-down (drinking when it came down in the drink rectangle)
    // and a touch-up, which is always a bite.
    void onEatBeinCallback(const engine::Vec2& point, bool inDrinkRect);
    void onEatEndCallback(const engine::Vec2& point);

    // The screenshot: the background and content layers (never the UI layer) drawn into a
    // transparent texture of the visible size. Autoreleased.
    engine::RenderTexture* getResultRender();

    EatLayer* getEatTouchLayer() const { return eatTouchLayer; }
    engine::Layer* getFoodLayer() const { return foodLayer; }
    engine::Sprite* getBackground() const { return background; }
    // Null once the first bite has sent it away.
    engine::Sprite* getTapHint() const { return tapHint; }
    bool isLeaving() const { return backClicked; }

protected:
    ShareScene() = default;
    // Nothing to prepare: the share screen has no resource folder of its own.
    virtual void _initData() {}

private:
    void _saveToAlbum(engine::ui::Button* button);
    void _sendEmail(engine::ui::Button* button);
    void _eatAgain(engine::ui::Button* button);
    void _askStartOver();
    // The new meal's blank page: the plate model and the play's food lists emptied.
    static void _clearPlay();
    // Disabled now, enabled again after kButtonPauseSeconds.
    void _pauseButton(engine::ui::Button* button);

    // Children of this scene's layers; the members only point to them.
    EatLayer* eatTouchLayer = nullptr;
    engine::Layer* foodLayer = nullptr;
    // The plate model, taken when the scene enters the stage (it lives for the process); the
    // touch and button handlers run only on the stage.
    DecorateManager* decorateManager = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* tapHint = nullptr;
    // The screen is leaving (Back, Next or a yes to start over was taken).
    bool backClicked = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
