// The selection frame's timeline, shared by the two movable holders (DecorationUtil and
// FillMaterialModel), and their touch listener. The frame shows for 1.5 s after the holder enters
// the stage; a touch that begins on the holder inverts it (a frame switched off stays up until the
// finger is lifted); a release hides it 1.5 s later when it is meant to show and at once otherwise;
// and while the holder is off the stage it is hidden before every draw, so pictures of the plate
// never show one.
//
// The holder owns this helper and keeps the two flags and its own look of showing and hiding the
// frame; the helper only decides when.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

class TipFrame {
public:
    // Seconds a shown frame stays up after entering the stage or after the finger is lifted.
    static constexpr float kHideDelay = 1.5f;

    // `shown` (the frame is meant to show) and `offStage` are members of `holder`, which owns this
    // helper; `show` and `hide` are its frame operations (`hide` takes the scheduler's float).
    TipFrame(engine::Node* holder, std::string hideKey, bool& shown, bool& offStage, std::function<void()> show,
             std::function<void(float)> hide)
        : holder(holder),
          hideKey(std::move(hideKey)),
          shown(shown),
          offStage(offStage),
          show(std::move(show)),
          hide(std::move(hide))
    {
    }

    // A one-by-one listener that swallows, sits at the holder's place in the scene graph (the
    // topmost holder under the finger gets the touch) and calls the holder's four handlers.
    template <class Holder>
    static engine::RefPtr<engine::EventListenerTouchOneByOne> listenToTouches(Holder* holder)
    {
        using engine::Event;
        using engine::Touch;
        engine::RefPtr<engine::EventListenerTouchOneByOne> listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [holder](Touch* touch, Event* event) { return holder->onTouchBegan(touch, event); };
        listener->onTouchMoved = [holder](Touch* touch, Event* event) { holder->onTouchMoved(touch, event); };
        listener->onTouchEnded = [holder](Touch* touch, Event* event) { holder->onTouchEnded(touch, event); };
        listener->onTouchCancelled = [holder](Touch* touch, Event* event) { holder->onTouchCancelled(touch, event); };
        holder->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), holder);
        return listener;
    }

    // The holder entered the stage: the frame shows for a while.
    void entered();
    // The holder's exit has begun, or it left the stage.
    void leaving() { offStage = true; }
    // Called first thing in the holder's draw, before its children are visited.
    void beforeDraw();
    // A touch began on the holder (its hit test passed) and toggles the frame.
    void touchBegan();
    // The touch ended or was cancelled.
    void touchEnded();

private:
    void scheduleHiding();

    engine::Node* holder;
    std::string hideKey;
    bool& shown;
    bool& offStage;
    std::function<void()> show;
    std::function<void(float)> hide;
};
