// A decoration that can be dragged, scaled, turned and deleted: the sprite is itself the square
// selection frame (310 points, or 115 when small) and carries the decoration picture in its middle,
// the close button at the top-left corner and the zoom/rotate handle at the bottom-right one. Its
// anchor is the middle, so its position is the centre of the frame.
//
// While it is held it draws over the other decorations of its layer (local z-order + 50, back on
// release). The frame shows and hides as TipFrame says, `shotScreen` being its off-stage mark; a
// hidden frame is replaced by a transparent picture of the same size.
//
// It observes "ShotScreenEvent" for its whole life: a ShotScreenAnswer of "Yes" clears
// `shotScreen`, "No" sets it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TipFrame.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

// The payload of "ShotScreenEvent".
class ShotScreenAnswer : public engine::Ref {
public:
    static ShotScreenAnswer* create(const std::string& answer);
    bool init(const std::string& answer);
    const std::string& getAnswer() const { return answer; }

private:
    std::string answer;
};

class FillMaterialModel : public engine::Sprite {
public:
    static constexpr char kShotScreenEvent[] = "ShotScreenEvent";
    static constexpr int kFrameSide = 310;
    static constexpr int kSmallFrameSide = 115;
    static constexpr int kHeldZOrderRaise = 50;

    // Null when the frame picture cannot be loaded.
    static FillMaterialModel* create(const std::string& path, bool small);
    // The pictures of the frame, its zoom icon and its close button, of both sizes.
    static std::vector<std::string> framePictures();
    using engine::Sprite::init;
    virtual bool init(const std::string& path, bool small);

    std::function<void()> deleteCallback;

    void setMoveLimitRect(const engine::Rect& rect) { moveLimitRect = rect; }
    const engine::Rect& getMoveLimitRect() const { return moveLimitRect; }
    virtual const std::string& getResourceName() const { return resourceName; }
    virtual bool getEnable() const { return enable; }
    virtual void setEnable(bool enable) { this->enable = enable; }
    virtual bool getShotScreen() const { return shotScreen; }
    virtual void setShotScreen(bool shotScreen) { this->shotScreen = shotScreen; }
    virtual bool getIsHidden() const { return isHidden; }
    virtual void setIsHidden(bool isHidden) { this->isHidden = isHidden; }

    // Hide the buttons and show the transparent picture, or show the buttons and the frame again
    // (the float is the scheduler's).
    virtual void updateTipsFrameStatus(float);
    virtual void updateTipsFrameStatusToVisibal();
    bool isTipsFrameVisible() const { return tipsFrameVisible; }
    int getTouchMode() const { return touchMode; }
    int getFrameSize() const { return frameSize; }

    // The close button's target: `deleteCallback`, then the model leaves its parent.
    void deleteSelf(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    // Kit operations the game does not call.
    void removeTouch();
    void enableTouch();
    void removeCloseBtn();
    void changeItemTexture(const std::string& path);

    engine::ui::Button* getCloseButton() const { return closeButton; }
    engine::Sprite* getZoomIcon() const { return zoomIcon; }
    engine::Sprite* getItemSprite() const { return itemSprite; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform) override;

protected:
    FillMaterialModel();
    ~FillMaterialModel() override;

private:
    void _registerTouch();
    void _moveInLayer(int zOrderChange);

    std::string resourceName;
    bool enable = true;
    bool shotScreen = true;
    bool isHidden = false;
    // Children (owned through the tree).
    engine::ui::Button* closeButton = nullptr;
    engine::Sprite* zoomIcon = nullptr;
    engine::Sprite* itemSprite = nullptr;
    engine::Rect moveLimitRect;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
    int touchMode = 0;
    float startRotation = 0.0f;
    bool tipsFrameVisible = true;
    int frameSize = 254;
    std::string frameImagePath;
    std::string transparentImagePath;
    TipFrame tipFrame;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
