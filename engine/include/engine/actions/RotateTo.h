// Rotations in degrees (positive = clockwise about z), 2D or about x, y and z. `RotateTo` turns the
// short way round on each axis; `RotateBy` adds its angle and combines with other rotations.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec3.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    static RotateTo* create(float seconds, const Vec3& degrees);
    bool init(float seconds, const Vec3& degrees, bool only2D);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec3 end_;
    Vec3 start_;
    Vec3 delta_;
    bool only2D_ = true;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    static RotateBy* create(float seconds, const Vec3& degrees);
    bool init(float seconds, const Vec3& degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec3 delta_;
    Vec3 applied_;  // the part of delta_ already added
};

}  // namespace engine
