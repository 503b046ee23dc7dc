// The meat grill of the barbecue package: a marinated meat or a sausage (the kind and item of the
// last barbecue choice) drops onto the grill and is grilled against the doneness bar, flipped once
// and finished by taps; a late tap burns it and it starts over raw (see GrillScene).
#pragma once

#include <string>

#include "FoodPictures.h"
#include "GrillScene.h"

class RoastMeatScene : public GrillScene {
public:
    static constexpr float kMeatX = 480.0f;
    // Above the top of the screen by this much before it drops in.
    static constexpr float kMeatAboveScreen = 300.0f;

    static RoastMeatScene* create();
    static engine::Scene* scene();

    bool init() override;

    engine::ui::Button* getFood() const override { return meatButton; }
    int getMeatType() const { return meatType; }
    int getMeatIndex() const { return meatIndex; }
    // The meat's picture at a stage: "content/make/bbq/sausage/sausage4_<stage + 1>.png" for a
    // sausage, "content/make/bbq/marinade/marinade4_<stage + 2>.png" for marinated meat.
    std::string meatPicture(FoodStage stage) const;

protected:
    RoastMeatScene() = default;
    virtual void _initData();

    void _doRoast(float ignored) override;
    void _showBurnt() override;
    void _putBackRaw() override;
    engine::FiniteTimeAction* _dropAfterBurn() override;
    engine::Vec3 _quarterTurn() const override;

private:
    void _onMeatCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The meat's normal and pressed pictures (the disabled one stays raw).
    void _showStage(FoodStage stage);

    engine::ui::Button* meatButton = nullptr;
    int meatType = 0;
    int meatIndex = 0;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
