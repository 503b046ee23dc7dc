// For the share screen's tests: a stand-in for the decoration scene that leaves the plate model
// as the decoration scene does (the default plate and dish, the recorded foods on it, then the
// glasses, sauce cups and decorations a test adds), with a background of its own choosing that
// must not reach the share screen; and a fixture that opens the share screen over it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "DecorateManager.h"
#include "DecorationUtil.h"
#include "Dialog.h"
#include "DrinkUtil.h"
#include "ExtensionScene.h"
#include "FillMaterialModel.h"
#include "GameConstants.h"
#include "GameDataManager.h"
#include "GameUILayoutLayer.h"
#include "SauceUtil.h"
#include "SceneManager.h"
#include "ShareScene.h"
#include "StickFoodHelp.h"
#include "TiskVisibleRect.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/scene/Sprite.h"

class DecorationStandIn : public ExtensionScene {
public:
    static constexpr const char* kName = "DecorationStandIn";
    static constexpr const char* kChosenBackground = "content/category/bg/bg3.jpg";

    static DecorationStandIn* create() { return engine::createAutoreleased<DecorationStandIn>(); }
    static engine::Scene* scene() { return SceneManager::wrapInScene(create(), kName); }

    bool init() override
    {
        if (!ExtensionScene::init()) return false;
        setExPath("content/decoration/");
        background = engine::Sprite::create(kChosenBackground);
        background->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
        addChildToBGLayer(background);
        DecorateManager::getInstance()->initWithParent(contentLayer, 2);
        placeDefaultPlate();
        stepCode = 6;
        return true;
    }
    void onEnter() override
    {
        ExtensionScene::onEnter();
        ++enters;
    }

    // The plate and dish and the recorded foods, where the decoration scene puts them.
    void placeDefaultPlate()
    {
        DecorateManager* plate = DecorateManager::getInstance();
        const std::vector<FoodData>& foods = GameDataManager::getInstance()->finishedFoods;
        int barbecue = 0;
        for (const FoodData& food : foods) barbecue += food.package != PACKAGE_SKEWER ? 1 : 0;
        const float meatStep = barbecue > 0 ? 400.0f / static_cast<float>(barbecue) : 0.0f;
        int skewers = 0;
        int meats = 0;
        for (const FoodData& food : foods) {
            if (food.package == PACKAGE_SKEWER) {
                const engine::Vec2 at = design(400.0f + 10.0f * skewers, 300.0f - 20.0f * skewers);
                engine::Sprite* stick = engine::Sprite::create("content/make/skewer/stick.png");
                engine::Sprite* skewer = StickFoodHelp::createStick(food.items, true);
                for (engine::Sprite* piece : {stick, skewer}) {
                    piece->setScale(0.6f);
                    piece->setRotation(-10.0f);
                }
                plate->addDecoration(stick, LAYER_UNEATABLE, "", at, 1);
                plate->addDecoration(skewer, LAYER_EATABLE, "", at, 0);
                ++skewers;
            } else {
                for (engine::Sprite* meat : StickFoodHelp::createBBQMeat(food.items, true)) {
                    meat->setScale(0.7f);
                    plate->addDecoration(meat, LAYER_EATABLE, "", design(meats * meatStep + 330.0f, 180.0f), 1);
                    ++meats;
                }
            }
        }
        plate->addDecoration(engine::Sprite::create(localPath("dish_plate.png")), LAYER_UNEATABLE, "", design(600, 410),
                             0);
        plate->addDecoration(engine::Sprite::create(localPath("plate.png")), LAYER_UNEATABLE, "", design(480, 180), 0);
    }

    // A glass of drink `n` in its holder.
    static DrinkUtil* addGlass(int n, const engine::Vec2& designPoint)
    {
        DrinkUtil* glass = DrinkUtil::create();
        glass->initWithIndex(0, n);
        glass->setDrinkable(false);
        glass->setName(DecorateManager::kDrinkName);
        DecorateManager::getInstance()->addDecoration(holding(glass, glass->getContentSize()), LAYER_DRINKS, "",
                                                      design(designPoint.x, designPoint.y), 1);
        return glass;
    }
    static SauceUtil* addSauce(int n, const engine::Vec2& designPoint)
    {
        SauceUtil* cup = SauceUtil::create();
        cup->initWithIndex(n);
        cup->setName(DecorateManager::kSauceName);
        DecorateManager::getInstance()->addDecoration(holding(cup, cup->getContentSize()), LAYER_SAUCES, "",
                                                      design(designPoint.x, designPoint.y), 1);
        return cup;
    }
    // A general decoration of `type` (a movable model), edible or not.
    static void addDecoration(const std::string& type, int n, bool eatable, const engine::Vec2& designPoint)
    {
        FillMaterialModel* model =
            FillMaterialModel::create("content/category/" + type + "/" + type + std::to_string(n) + ".png", false);
        DecorateManager::getInstance()->addDecoration(model, eatable ? LAYER_EATABLE_FRONT : LAYER_UNEATABLE_FRONT, "",
                                                      design(designPoint.x, designPoint.y), 1);
    }

    static engine::Vec2 design(float x, float y)
    {
        return TiskVisibleRect::getPositionAdapted(engine::Vec2(x, y), BORDER_NONE, BORDER_NONE);
    }

    engine::Sprite* background = nullptr;
    int enters = 0;

private:
    static DecorationUtil* holding(engine::Node* inner, const engine::Size& size)
    {
        DecorationUtil* holder = DecorationUtil::createDefault(size);
        holder->setIgnoreTip(true);
        holder->addChild(inner);
        return holder;
    }
};

// The names in a folder, sorted; none when it does not exist.
inline std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The recorded meal of the play-through: two skewers and two barbecue foods.
inline std::vector<FoodData> recordedMeal()
{
    FoodData skewer;
    skewer.package = PACKAGE_SKEWER;
    skewer.items = {"0,1", "1,2", "2,3", "3,0"};
    FoodData marinade;
    marinade.package = PACKAGE_BBQ;
    marinade.items = {"0,3"};
    FoodData second;
    second.package = PACKAGE_SKEWER;
    second.items = {"1,4", "0,2", "2,1"};
    FoodData sausage;
    sausage.package = PACKAGE_BBQ;
    sausage.items = {"1,2"};
    return {skewer, marinade, second, sausage};
}

// Eating and drinking the share screen's plate by touch: each glass drunk to the bottom, and bites
// on a grid over the table. A mixin over a game scene fixture.
template <class Base>
class ShareEating : public Base {
protected:
    using Base::Base;

    // Bites on a grid over `area` (design points), skipping the buttons' edges of the screen, a
    // frame after each row; stops after the row in which `enough` came to hold, when given.
    void biteOver(const engine::Rect& area, float step, const std::function<bool()>& enough = nullptr)
    {
        for (float y = area.getMinY(); y <= area.getMaxY(); y += step) {
            for (float x = area.getMinX(); x <= area.getMaxX(); x += step) {
                const engine::Vec2 at = DecorationStandIn::design(x, y);
                if (at.x < 120 || at.x > visibleSize.width - 120) continue;
                this->driver.touchDown(at);
                this->driver.touchUp(at);
            }
            this->driver.step();
            if (enough && enough()) return;
        }
    }
    void drinkUp()
    {
        for (const engine::RefPtr<DrinkUtil>& glass : DecorateManager::getInstance()->getShareDrinks()) {
            const engine::Vec2 at = glass->convertToWorldSpace(engine::Vec2::ZERO);
            this->driver.touchDown(at);
            this->stepUntil([&] { return glass->getWaterPercent() == 0.0f; }, 3.0f);
            this->driver.touchUp(at);
            this->driver.step();
        }
    }
    // Drinks every glass and bites the whole table.
    void eatUp()
    {
        drinkUp();
        biteOver(kTable, 25.0f);
    }

    // The table from the category bar's edge to the buttons' (design points).
    static constexpr engine::Rect kTable{140, 40, 720, 560};
};

// Opens the share screen over the stand-in, as Next on the decoration scene does once the
// ad-loading screen has finished.
template <class Base>
class ShareFixture : public Base {
protected:
    using Base::Base;

    // A new stand-in alone on the stack (the first scene, or in place of all that runs), then the
    // push; `decorate` adds to its plate before the push.
    ShareScene* openShare(const std::function<void()>& decorate = nullptr)
    {
        startWith(DecorationStandIn::scene());
        standIn = this->template findInScene<DecorationStandIn>();
        if (decorate) decorate();
        return pushShare();
    }
    // The same with a scene beneath the decoration scene, so that a second pop would show.
    ShareScene* openShareOverAnotherScene()
    {
        engine::Scene* below = engine::Scene::create();
        below->setName(kBelowName);
        startWith(below);
        SceneManager::pushTheScene<DecorationStandIn>(0);
        this->stepUntilScene(DecorationStandIn::kName);
        standIn = this->template findInScene<DecorationStandIn>();
        return pushShare();
    }
    ShareScene* pushShare()
    {
        SceneManager::pushTheScene<ShareScene>(0);
        share = this->template stepUntilGameScene<ShareScene>("ShareScene");
        return share;
    }

    // `scene` alone on the stack, on stage.
    void startWith(engine::Scene* scene)
    {
        engine::Director* director = this->director();
        if (director->getSceneCount() == 0) {
            this->runScene(scene);
            return;
        }
        director->popToRootScene();
        director->replaceScene(scene);
        this->driver.step();
    }

    engine::ui::Button* button(int tag) const
    {
        return dynamic_cast<engine::ui::Button*>(share->getUILayout()->getButton(tag));
    }
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        return node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // A finger down and up on the button, with a frame after each.
    void press(int tag) { this->driver.tap(centreOf(button(tag))); }
    Dialog* openDialog() const
    {
        return this->runningScene() ? this->runningScene()->template getChildByTag<Dialog>(DIALOG_TAG) : nullptr;
    }

    static constexpr const char* kBelowName = "Below";
    DecorationStandIn* standIn = nullptr;
    ShareScene* share = nullptr;
};
