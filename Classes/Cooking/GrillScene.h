// What the meat grill and the skewer grill share: the grill with its fire and smoke, the doneness
// bar and its two marks, the tap hint, the sizzle (loop sound and jitter) with its pause and
// resume, the flip, the burn, the finish with its celebration, and the Next question.
//
// A run: the food drops in untouchable; the bar runs; at the first mark (42 %) the food turns
// half-done and takes a tap, which flips it (done side up) and restarts the bar; the tap after the
// first mark on the second side finishes it and shows Next. Reaching the second mark (70 %) before
// the tap burns the food, which drops in raw again and needs two taps anew. The subclass owns the
// food (a button) and its pictures; everything here reaches it through the hooks below.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ExtensionScene.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Widget.h"

namespace engine {
class FiniteTimeAction;
class ParticleSystem;
}  // namespace engine
class ProgressBar;

class GrillScene : public ExtensionScene {
public:
    static constexpr float kGrillSeconds = 15.0f;
    static constexpr int kHalfDonePercent = 42;
    static constexpr int kBurntPercent = 70;
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kFlipSeconds = 1.0f;
    static constexpr float kFlipJumpHeight = 150.0f;
    static constexpr float kRoundParticleSeconds = 13.0f;
    // From this many recorded foods on, Next goes straight to decoration.
    static constexpr std::size_t kFoodsForDecoration = 4;
    static constexpr const char* kQuestion = "Do you want to cook another food? Or go to Decoration?";
    // The question's buttons: to decoration (yes) and to cook another food (no).
    static constexpr const char* kDecorateButton = "btn_dec.png";
    static constexpr const char* kCookButton = "btn_cook.png";
    static constexpr const char* kGrillLoop = "bbq_meat.mp3";
    static constexpr const char* kBurntLog = "===fry bad";
    // The food's sizzle, tagged so a restart replaces it instead of adding a second one.
    static constexpr int kJitterTag = 1;
    static constexpr int kRoundParticleTag = 2;
    static constexpr const char* kRoundParticleName = "round";

    // Next: decoration with four or more recorded foods, otherwise the player's answer to the
    // question (decoration or another food); every other tag goes to the base unchanged.
    void onButtonCallback(engine::ui::Button* button) override;

    // The bar (null before the first grilling), the counters and the food, for the look and tests.
    ProgressBar* getProgressBar() const { return progressBar; }
    engine::ParticleSystem* getFireParticle() const { return fireParticle; }
    engine::ParticleSystem* getSmokeParticle() const { return smokeParticle; }
    int getRoastStage() const { return roastStage; }
    int getFlipCount() const { return flipCount; }
    virtual engine::ui::Button* getFood() const = 0;

protected:
    std::vector<std::string> dialogPictures() const override;

    GrillScene() = default;

    // The background, the grill with its net and the fire.
    void _addGrill();
    // The smoke over the grill and the tap hint's layer.
    void _addSmokeAndGuide();
    // Starts (or restarts) grilling: counters to 0, the bar from zero, the sizzle.
    void _beginRoast();
    // The next grill stage: add 1 to roastStage and show min(roastStage, STAGE_BURNT).
    virtual void _doRoast(float ignored) = 0;
    void _pauseFry();
    void _resumeFry();
    void _resetBar();
    void _showBar();
    void _hideBar();
    // The food's touch handler: acts on a touch released on it.
    void _onFoodCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The burnt picture (roastStage is set to 0 afterwards).
    virtual void _showBurnt() = 0;
    // After a burn: the food back above the screen with its raw picture, and the move it drops in by.
    virtual void _putBackRaw() = 0;
    virtual engine::FiniteTimeAction* _dropAfterBurn() = 0;
    // The axis of the flip's two quarter turns.
    virtual engine::Vec3 _quarterTurn() const = 0;
    // Where the finished food goes after the finishing touches; null to stay.
    virtual engine::FiniteTimeAction* _finishedPose() { return nullptr; }

    ProgressBar* progressBar = nullptr;
    engine::ParticleSystem* fireParticle = nullptr;
    engine::ParticleSystem* smokeParticle = nullptr;
    // 0 raw, 1 half-done, 2 done; pictures are capped at STAGE_BURNT, the counter is not.
    int roastStage = 0;
    // Taps in the current grilling: 1 after the flip, 2 when finished.
    int flipCount = 0;

private:
    void _startJitter();
    void _onStage(int value);
    void _burn();
    void _flip();
    void _finish();
    void _finishingTouches();
    void _addRoundParticle();
    // Sets the step code and hands the press to the base.
    void _goOn(int code, engine::ui::Button* button);

    engine::ParticleSystem* finishParticle = nullptr;
};
