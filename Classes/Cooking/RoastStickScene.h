// The skewer grill: the skewer just threaded (GameDataManager::stickItems) drops onto the grill,
// tilted and scaled down, with one sprite per piece, and is grilled as the meat is (see
// GrillScene); it flips about its length, and once finished it stands upright in the middle.
//
// A piece's tag is the index of its code in stickItems, so every stage change finds the code
// again; a piece whose tag is no index of the list, or whose code names no category, is skipped
// with a log line.
#pragma once

#include "FoodPictures.h"
#include "GrillScene.h"

class RoastStickScene : public GrillScene {
public:
    static constexpr float kStickX = 400.0f;
    static constexpr float kStickAboveScreen = 330.0f;
    static constexpr float kStickScale = 0.65f;
    static constexpr float kStickRotation = -15.0f;
    static constexpr float kFinishedScale = 0.6f;
    static constexpr float kFinishedRotation = -90.0f;

    static RoastStickScene* create();
    static engine::Scene* scene();

    bool init() override;

    engine::ui::Button* getFood() const override { return stickButton; }

protected:
    RoastStickScene() = default;
    virtual void _initData();

    void _doRoast(float ignored) override;
    void _showBurnt() override;
    void _putBackRaw() override;
    engine::FiniteTimeAction* _dropAfterBurn() override;
    engine::Vec3 _quarterTurn() const override;
    engine::FiniteTimeAction* _finishedPose() override;

private:
    void _onStickCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void _addPieces();
    // Every piece shows its picture of `stage`, looked up by its tag.
    void _showPieces(FoodStage stage);

    engine::ui::Button* stickButton = nullptr;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
