// RoastMeatScene: the meat, its pictures per stage, its entrance and its return after a burn.
#include "RoastMeatScene.h"

#include <algorithm>

#include "AppDelegate.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

using namespace engine;

RoastMeatScene* RoastMeatScene::create()
{
    return createAutoreleased<RoastMeatScene>();
}

Scene* RoastMeatScene::scene()
{
    return SceneManager::wrapInScene(create(), "RoastMeatScene");
}

void RoastMeatScene::_initData()
{
    setExPath(FoodPictures::kBBQFolder);
    stepCode = NEXT_PACKAGE_LOADING;
    flipCount = 0;
}

bool RoastMeatScene::init()
{
    // The base call goes to ExtensionScene, so the grill, the smoke and the guide come from the
    // explicit _addGrill and _addSmokeAndGuide calls around the meat's creation.
    if (!ExtensionScene::init()) return false;
    _initData();
    _addGrill();

    // Kind and item are copied once, so later stage changes keep showing this meat even if the
    // stored choice changes.
    GameDataManager* data = GameDataManager::getInstance();
    meatType = data->bbqType;
    meatIndex = data->bbqIndex;
    const std::string raw = meatPicture(STAGE_RAW);
    if (raw.empty()) log("grill: no meat picture for kind %d item %d", meatType, meatIndex);
    meatButton = ui::Button::create(raw, raw, raw);
    addChildToContentLayer(meatButton);
    TiskVisibleRect::setPosition(meatButton, kMeatX, visibleSize.height + kMeatAboveScreen, BORDER_NONE, BORDER_NONE);
    meatButton->addTouchEventListener(
        [this](Ref* sender, ui::Widget::TouchEventType type) { _onMeatCallBack(sender, type); });
    // The start height is one visible height plus kMeatAboveScreen and the drop takes off one
    // visible height, so the meat comes to rest at 300. Roasting begins only after the wait and
    // the drop.
    meatButton->runAction(
        Sequence::create({DelayTime::create(1.0f), MoveBy::create(kDropSeconds, Vec2(0, -visibleSize.height)),
                          CallFunc::create([this] { _beginRoast(); })}));

    _addSmokeAndGuide();
    meatButton->setTouchEnabled(false);
    return true;
}

std::string RoastMeatScene::meatPicture(FoodStage stage) const
{
    return FoodPictures::bbqMeat(meatType, meatIndex, stage);
}

// Both pictures get the same file, so pressing the meat does not change the stage on show.
void RoastMeatScene::_showStage(FoodStage stage)
{
    const std::string picture = meatPicture(stage);
    meatButton->loadTextureNormal(picture);
    meatButton->loadTexturePressed(picture);
}

void RoastMeatScene::_doRoast(float)
{
    // Only the picture is capped: called at STAGE_BURNT, the counter goes one past it and the
    // burnt picture is shown again.
    ++roastStage;
    _showStage(static_cast<FoodStage>(std::min(roastStage, static_cast<int>(STAGE_BURNT))));
}

void RoastMeatScene::_showBurnt()
{
    _showStage(STAGE_BURNT);
}

// Uses the same start point as init, so the relative move of _dropAfterBurn lands the meat where
// it first lay. roastStage is not reset here.
void RoastMeatScene::_putBackRaw()
{
    TiskVisibleRect::setPosition(meatButton, kMeatX, visibleSize.height + kMeatAboveScreen, BORDER_NONE, BORDER_NONE);
    _showStage(STAGE_RAW);
}

FiniteTimeAction* RoastMeatScene::_dropAfterBurn()
{
    return MoveBy::create(kDropSeconds, Vec2(0, -visibleSize.height));
}

Vec3 RoastMeatScene::_quarterTurn() const
{
    return Vec3(0, 90, 0);
}

void RoastMeatScene::_onMeatCallBack(Ref* sender, ui::Widget::TouchEventType type)
{
    _onFoodCallBack(sender, type);
}
