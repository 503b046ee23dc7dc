// Easing curves and the actions they drive: exact ends, the expected shape in between, and eased
// actions landing exactly where the plain ones would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"

namespace engine {
namespace {

// Checks the easing curves first as plain functions of a progress from 0 to 1, then through the
// actions that apply them. A table pairs each curve with whether it leaves that range, and one
// loop tests both ends and samples the way between. The last test puts a move and a scale under
// each easing, runs them in a frame driver and demands the exact end values.
struct Curve {
    const char* name;
    std::function<float(float)> f;
    bool overshoots;  // leaves 0..1 on the way
};

// The power curves also take a rate, which their lambdas fix: 2 for the one, 3 for the other.
const Curve kCurves[] = {
    {"sineIn", easing::sineIn, false},
    {"sineOut", easing::sineOut, false},
    {"sineInOut", easing::sineInOut, false},
    {"backIn", easing::backIn, true},
    {"backOut", easing::backOut, true},
    {"backInOut", easing::backInOut, true},
    {"bounceIn", easing::bounceIn, false},
    {"bounceOut", easing::bounceOut, false},
    {"bounceInOut", easing::bounceInOut, false},
    {"elasticIn", [](float t) { return easing::elasticIn(t); }, true},
    {"elasticOut", [](float t) { return easing::elasticOut(t); }, true},
    {"exponentialIn", easing::exponentialIn, false},
    {"exponentialOut", easing::exponentialOut, false},
    {"cubicOut", easing::cubicOut, false},
    {"powerOut 2", [](float t) { return easing::powerOut(t, 2); }, false},
    {"powerInOut 3", [](float t) { return easing::powerInOut(t, 3); }, false},
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndOvershootsOnlyIfItShould)
{
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        // Exact, not near: the value at 1 decides where an eased action lands, and 0.9999 would
        // leave a move of 640 short by 0.064.
        EXPECT_EQ(c.f(0.0f), 0.0f);
        EXPECT_EQ(c.f(1.0f), 1.0f);
        bool left = false;
        for (int i = 1; i < 100; ++i) {
            float v = c.f(i / 100.0f);
            EXPECT_TRUE(std::isfinite(v));
            // The small slack keeps rounding near 0 and 1 from counting as leaving the range. The
            // check after the loop works both ways, so a curve marked as overshooting fails if it
            // stays inside.
            if (v < -1e-6f || v > 1.0f + 1e-6f) left = true;
        }
        EXPECT_EQ(left, c.overshoots);
    }
}

TEST(Easing, CurvesHaveTheirShape)
{
    // Half way is 45 degrees on the sine: sin 45° = 0.707 on the way out, and 1 - cos 45° = 0.293
    // on the way in.
    EXPECT_NEAR(easing::sineOut(0.5f), std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(easing::sineIn(0.5f), 1.0f - std::sqrt(0.5f), 1e-6f);
    // The bounce touches the floor at the end of its first arc and settles from above it.
    EXPECT_NEAR(easing::bounceOut(1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_LT(easing::bounceOut(0.5f), 1.0f);
    // The in curve is the out curve turned round, in(t) = 1 - out(1 - t), so 0.3 pairs with 0.7.
    EXPECT_NEAR(easing::bounceIn(0.3f), 1.0f - easing::bounceOut(0.7f), 1e-6f);
    // Back-out peaks about 10% past the end.
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, easing::backOut(i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_LT(easing::backIn(0.3f), 0.0f);
    // 1 - (1 - 0.5)³ = 1 - 0.125 = 0.875.
    EXPECT_NEAR(easing::cubicOut(0.5f), 0.875f, 1e-6f);
}

TEST(Easing, EasedActionsLandExactly)
{
    FrameDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    struct Case {
        const char* name;
        // A function and not a finished action, because each case needs two separate eased
        // actions, one for the move and one for the scale.
        std::function<ActionInterval*(ActionInterval*)> ease;
    };
    const Case cases[] = {
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"rate out", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setPosition(Vec2(0, 640));
        scene->addChild(node);
        node->runAction(c.ease(MoveBy::create(1.0f, Vec2(0, -640))));
        // Half as long as the move, so the scale must also hold its end value for the remaining
        // 0.5 s.
        node->runAction(c.ease(ScaleTo::create(0.5f, 1.1f)));
        driver.advance(1.0f);
        EXPECT_EQ(node->getPosition(), Vec2(0, 0));
        EXPECT_EQ(node->getScale(), 1.1f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

}  // namespace
}  // namespace engine
