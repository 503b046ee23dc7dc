// Scaling to a scale (ScaleTo) or by a factor of the starting scale (ScaleBy); uniform or per
// axis, negative values mirror.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool init(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float argumentX_ = 1.0f, argumentY_ = 1.0f;  // the scale, or ScaleBy's factor
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
