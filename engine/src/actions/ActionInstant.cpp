// Instant actions: each does its work once, when its progress first reaches 1.
#include "engine/actions/ActionInstant.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Actions that do one piece of work per start. A step, or an update that reaches progress 1, leads
// to the subclass's execute, which can rely on a non-null target_ because update has checked it.
// done_ blocks further runs until startWithTarget clears it, so a repeat can run the same action
// again.
void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float)
{
    update(1.0f);
}

void ActionInstant::update(float progress)
{
    if (done_ || progress < 1.0f || !target_) return;
    // Set before the work, so an update made from inside execute cannot run it twice.
    done_ = true;
    execute();
}

CallFunc* CallFunc::create(std::function<void()> callback)
{
    return createAutoreleased<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback)
{
    callback_ = std::move(callback);
    return true;
}

void CallFunc::execute()
{
    if (!callback_) return;
    // Holds the node until the callback returns, even if the callback removes it from the scene.
    RefPtr<Node> keepTarget(target_);
    // A copy: the closure may stop this action, which must not destroy the function it runs in.
    auto callback = callback_;
    callback();
}

Show* Show::create()
{
    return createAutoreleased<Show>();
}

void Show::execute()
{
    target_->setVisible(true);
}

Hide* Hide::create()
{
    return createAutoreleased<Hide>();
}

void Hide::execute()
{
    target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create()
{
    return createAutoreleased<ToggleVisibility>();
}

void ToggleVisibility::execute()
{
    target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position)
{
    return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position)
{
    position_ = position;
    return true;
}

void Place::execute()
{
    target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup)
{
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::execute()
{
    // The parent may hold the last other reference, so this one keeps the node alive until the
    // removal has returned.
    RefPtr<Node> keepTarget(target_);
    target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
