// Moves: `MoveBy` adds its delta over the duration and follows moves made by others meanwhile, so
// two relative moves on one node combine; `MoveTo` goes to a point from wherever the node starts.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    bool init(float seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    // Inline: a sequence calls it directly.
    void update(float progress) override
    {
        if (!target_) return;
        Vec2 current = target_->getPosition();
        start_ += current - previous_;
        Vec2 next = start_ + delta_ * progress;
        target_->setPosition(next);
        previous_ = next;
    }

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    bool init(float seconds, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

}  // namespace engine
