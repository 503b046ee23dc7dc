// Driving the two grill scenes: what each needs recorded before it starts, and the steps of a
// grilling (wait for the first mark, tap the food, let the flip or the burn play out) on the
// fixed clock with injected touches.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../GameSceneTest.h"
#include "AudioHelp.h"
#include "FoodData.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "GrillScene.h"
#include "ProgressBar.h"
#include "RoastMeatScene.h"
#include "RoastStickScene.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

// How far the sizzle may have moved the food from where it rests: a point either way, plus a
// point left over from each time the jitter was stopped or restarted mid-cycle (a pause, a burn).
inline constexpr float kJitterSlack = 3.01f;

// The food each scene grills in these tests, recorded as the earlier scenes record it.
template <class T>
struct GrillFood;

template <>
struct GrillFood<RoastMeatScene> {
    static void record()
    {
        GameDataManager* data = GameDataManager::getInstance();
        data->bbqType = BBQ_SAUSAGE;
        data->bbqIndex = 4;
        data->packageIndex = PACKAGE_BBQ;
        FoodData food;
        food.package = PACKAGE_BBQ;
        food.items = {"1,4"};
        data->finishedFoods.push_back(food);
    }
};

template <>
struct GrillFood<RoastStickScene> {
    static void record()
    {
        GameDataManager* data = GameDataManager::getInstance();
        data->stickItems = {"0,3", "2,7"};
        data->packageIndex = PACKAGE_SKEWER;
        FoodData food;
        food.package = PACKAGE_SKEWER;
        food.items = data->stickItems;
        data->finishedFoods.push_back(food);
    }
};

// The steps on any game scene fixture (the plain one, or the one that draws).
template <class Base>
class GrillTestOn : public Base {
protected:
    explicit GrillTestOn(const engine::Size& framePixels = engine::Size(960.0f, 640.0f)) : Base(framePixels) {}

    // Records the scene's food and runs the scene.
    template <class T>
    T* startGrill()
    {
        GrillFood<T>::record();
        T* scene = this->template runGameScene<T>();
        grill = scene;
        return scene;
    }
    // Back to a fresh play with nothing on stage, for a table that starts the scene again.
    void resetPlay()
    {
        this->director()->reset();
        *GameDataManager::getInstance() = GameDataManager();
        AudioHelp::getInstance()->stopLoopEffect();
        GameUIEvent::getInstance()->stepCode = 0;
        grill = nullptr;
    }

    engine::ui::Button* food() const { return grill->getFood(); }
    engine::Vec2 foodOnScreen() const
    {
        const engine::Size& size = food()->getContentSize();
        return food()->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tapFood() { this->driver.tap(foodOnScreen()); }

    // Steps until the food takes taps (the first mark of the current side).
    bool waitUntilTappable(float seconds = 10.0f)
    {
        return this->stepUntil([&] { return food()->isTouchEnabled(); }, seconds);
    }
    // Waits for the first mark, taps, and lets the flip or the finishing jump play out.
    void grillOneSide()
    {
        ASSERT_TRUE(waitUntilTappable());
        tapFood();
        this->driver.advance(GrillScene::kFlipSeconds + 0.1f);
    }
    // Steps until the food burns.
    bool waitForBurn(float seconds = 10.0f)
    {
        const std::size_t burns = this->driver.log().count(GrillScene::kBurntLog);
        return this->stepUntil([&] { return this->driver.log().count(GrillScene::kBurntLog) > burns; }, seconds);
    }

    engine::ui::Button* nextButton() const
    {
        return dynamic_cast<engine::ui::Button*>(grill->getUILayout()->getButton(TAG_NEXT));
    }
    bool nextShown() const { return nextButton() && nextButton()->isVisible() && nextButton()->isEnabled(); }

    // The sprite shows the file's own picture (not a missing one's placeholder).
    static ::testing::AssertionResult shows(const engine::Sprite* sprite, const std::string& file)
    {
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        engine::Texture2D* texture = cache->getTextureForKey(file);
        if (!sprite) return ::testing::AssertionFailure() << "no sprite";
        if (!texture || cache->isPlaceholder(texture)) return ::testing::AssertionFailure() << file << " did not load";
        if (sprite->getTexture() != texture) return ::testing::AssertionFailure() << "not showing " << file;
        return ::testing::AssertionSuccess();
    }

    GrillScene* grill = nullptr;
};

using GrillTest = GrillTestOn<GameSceneTest>;
