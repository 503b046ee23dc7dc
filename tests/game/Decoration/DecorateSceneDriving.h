// Driving the decoration scene in tests: recorded foods, a new scene over them with the bar slid in,
// the plate model's layers, items placed through the scene's own hooks, and real taps on the bar,
// the list and the button bar. A mixin over the game's scene fixture or its look fixture:
//
//     class DecorateSceneTest : public DecorateSceneDriving<GameSceneTest> {};
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ConfigManager.h"
#include "DecTypeScrollView.h"
#include "DecorateManager.h"
#include "DecorateScene.h"
#include "Dialog.h"
#include "ExpandScrollView.h"
#include "FoodData.h"
#include "GameDataManager.h"
#include "GameUILayoutLayer.h"
#include "ItemScrollView.h"
#include "ScrollIntoView.h"
#include "TiskVisibleRect.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"

inline FoodData barbecue(const std::string& code)
{
    FoodData food;
    food.package = PACKAGE_BBQ;
    food.items = {code};
    return food;
}

inline FoodData skewer(std::vector<std::string> codes)
{
    FoodData food;
    food.package = PACKAGE_SKEWER;
    food.items = std::move(codes);
    return food;
}

template <class Base>
class DecorateSceneDriving : public Base {
protected:
    using Base::audio;
    using Base::Base;
    using Base::director;
    using Base::driver;
    using Base::runningScene;

    // A new decoration scene over `foods`, the bar slid in.
    DecorateScene* start(const std::vector<FoodData>& foods = {})
    {
        GameDataManager::getInstance()->finishedFoods = foods;
        if (director()->getSceneCount() == 0) {
            this->template runGameScene<DecorateScene>();
        } else {
            DecorateManager::getInstance()->reset();
            director()->replaceScene(DecorateScene::scene());
            driver.step();
        }
        driver.advance(1.6f);
        return this->template findInScene<DecorateScene>();
    }

    static engine::Layer* layer(int kind) { return DecorateManager::getInstance()->getLayer(kind); }
    static engine::Vec2 design(float x, float y) { return engine::Vec2(x, y) + TiskVisibleRect::getDesignOffset(); }

    // The category chosen through the scene's own hook, as the bar reports a selecting tap.
    static void choose(DecorateScene* scene, const std::string& type)
    {
        DecorateTypeConfigData record;
        record.decTypeName = type;
        scene->onTypeCallback(0, record, true);
    }
    static void place(DecorateScene* scene, const std::string& type, int item)
    {
        choose(scene, type);
        scene->onDecorationCallback(item, ConfigManager::getInstance()->getDecorateFile(type));
    }

    std::vector<engine::ParticleSystem*> sparkles(DecorateScene* scene) const
    {
        return Base::template findAll<engine::ParticleSystem>(scene->getUILayer());
    }
    std::size_t soundCount(const std::string& sound) const
    {
        std::size_t count = 0;
        for (const auto& call : audio->callsTo("playEffect")) count += call.name == sound;
        return count;
    }

    // Scrolls `view` until `node` (in its inner container) stands in it, then taps `local`, a point
    // of the node's own space.
    void tapInView(ExpandScrollView* view, engine::Node* node, const engine::Vec2& local)
    {
        testplay::scrollIntoView(view, node);
        driver.tap(node->convertToWorldSpace(local));
    }
    void tapCategory(DecorateScene* scene, const std::string& type)
    {
        const std::vector<DecorateTypeConfigData>& records = scene->getTypeBar()->getRecords();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].decTypeName != type) continue;
            ExpandScrollView* view = scene->getTypeBar()->getScrollView();
            engine::Node* icon = view->getInnerContainer()->getChildByTag(static_cast<int>(i));
            tapInView(view, icon, engine::Vec2(icon->getContentSize().width, icon->getContentSize().height) / 2.0f);
            return;
        }
        ADD_FAILURE() << "no category " << type;
    }
    // A cell's icon is centred on the cell's origin.
    void tapItem(DecorateScene* scene, int item)
    {
        ASSERT_NE(scene->getItemList(), nullptr);
        ExpandScrollView* view = scene->getItemList()->getScrollView();
        engine::Node* cell = view->getInnerContainer()->getChildByTag(item);
        ASSERT_NE(cell, nullptr) << "no cell " << item;
        tapInView(view, cell, engine::Vec2::ZERO);
    }
    void pressButton(DecorateScene* scene, int tag)
    {
        engine::Node* button = scene->getUILayout()->getButton(tag);
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        driver.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
    }
    Dialog* openDialog() const { return runningScene()->template getChildByTag<Dialog>(DIALOG_TAG); }
};
