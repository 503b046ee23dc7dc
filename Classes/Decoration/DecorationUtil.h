// A movable holder for any decoration node (a sprite, a glass, a sauce cup) added to it as a child
// at its origin. It draws a nine-slice selection frame around that node with a zoom/rotate handle
// at the bottom-right corner and a close button at the top-left one, and is dragged, scaled and
// turned by touch (DecorationGesture). With `setIgnoreTip(true)` the frame never shows and touches
// only drag.
//
// The frame shows and hides as TipFrame says; `offStage` is set before the holder enters the stage
// and from the start of its exit. The touch listener swallows and sits at the holder's place in the
// scene graph. A close press runs `closeCallback` and removes the holder from its parent for good.
#pragma once

#include <functional>
#include <string>

#include "TipFrame.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Scale9Sprite;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

class DecorationUtil : public engine::Node {
public:
    // The frame is at least this wide and high.
    static constexpr float kMinFrameSide = 130.0f;

    // The common pictures: the small frame, the zoom handle and the close button.
    static DecorationUtil* createDefault(const engine::Size& size);
    static DecorationUtil* create(const engine::Size& size, const std::string& framePicture,
                                  const std::string& zoomPicture, const std::string& closePicture);
    using engine::Node::init;
    virtual bool init(const engine::Size& size, const std::string& framePicture, const std::string& zoomPicture,
                      const std::string& closePicture);

    std::function<void()> closeCallback;

    void setIgnoreTip(bool ignore);
    bool isIgnoreTip() const { return ignoreTip; }
    // Positions the holder may take while dragged; the zero rectangle means anywhere.
    void setMoveLimitRect(const engine::Rect& rect) { moveLimitRect = rect; }
    const engine::Rect& getMoveLimitRect() const { return moveLimitRect; }

    // Hide and show the frame, the handle and the close button (the float is the scheduler's).
    virtual void updateFrameStatus(float);
    virtual void updateFrameStatusToVisible();
    bool isFrameVisible() const { return frameVisible; }
    bool isOffStage() const { return offStage; }
    int getTouchMode() const { return touchMode; }

    engine::Scale9Sprite* getFrame() const { return frame; }
    engine::Sprite* getZoomHandle() const { return zoomHandle; }
    engine::ui::Button* getCloseButton() const { return closeButton; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform) override;

protected:
    DecorationUtil();

private:
    // A rectangle of the holder's own space as a screen rectangle (its box in the parent's space,
    // the origin taken to the screen).
    engine::Rect _toScreen(const engine::Rect& local) const;
    void _onClose();

    // Children (owned through the tree).
    engine::Scale9Sprite* frame = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::Sprite* zoomHandle = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;

    int touchMode = 0;
    std::string frameImagePath;
    std::string zoomImagePath;
    engine::Rect moveLimitRect;
    bool frameVisible = true;
    bool offStage = true;
    bool ignoreTip = false;
    float startRotation = 0.0f;
    TipFrame tipFrame;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
