// BarbecueList: the meat list's geometry and the choice that records the food.
#include "BarbecueList.h"

#include "AppDelegate.h"
#include "AudioHelp.h"
#include "ExpandScrollView.h"
#include "FoodPictures.h"
#include "GameDataManager.h"
#include "RoastMeatScene.h"
#include "SaltMeatScene.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace BarbecueList {

ExpandScrollView* createList()
{
    ExpandScrollView* list = ExpandScrollView::create();
    // The inner container is 3400 points wide, so the list scrolls only where the screen is
    // narrower than that.
    list->setContentSize(Size(visibleSize.width, kListHeight));
    TiskVisibleRect::setPosition(list, 0, 100, BORDER_LEFT, BORDER_NONE);
    list->setInnerContainerSize(Size(kInnerWidth, kListHeight));
    list->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    return list;
}

Vec2 itemPosition(int item)
{
    // Item 0 sits at x 250 and item 9 at 250 + 300 * 9 = 2950, which leaves 450 points before the
    // container's right end at 3400.
    return Vec2(250.0f + 300.0f * static_cast<float>(item), 110.0f);
}

std::string itemPicture(int kind, int item)
{
    // A kind other than BBQ_MARINADE is passed on as BBQ_SAUSAGE, so an unexpected value still
    // asks for a sausage picture.
    return FoodPictures::bbqListPicture(kind == BBQ_MARINADE ? BBQ_MARINADE : BBQ_SAUSAGE, item);
}

namespace {

std::string platePicture()
{
    return std::string(FoodPictures::kBBQFolder) + "plate.png";
}

}  // namespace

void addPlate(ExpandScrollView* list, int item)
{
    Sprite* plate = Sprite::create(platePicture());
    plate->setPosition(itemPosition(item));
    list->getInnerContainer()->addChild(plate);
}

std::vector<std::string> pictures(int kind)
{
    // The plate appears once because all ten items share it, so the result holds 11 paths.
    std::vector<std::string> all = {platePicture()};
    for (int item = 0; item < kItemCount; ++item) all.push_back(itemPicture(kind, item));
    return all;
}

void chooseItem(int item)
{
    AudioHelp::getInstance()->playSelectedEffect();
    GameDataManager* data = GameDataManager::getInstance();
    data->bbqIndex = item;
    const int kind = data->bbqType;
    FoodData food;
    food.package = data->packageIndex;
    // For example, kind 1 and item 4 are stored as "1,4".
    food.items.push_back(std::to_string(kind) + "," + std::to_string(item));
    // Each call appends another food, so callers must let only one tap through; both choice
    // screens do this with their itemSelected flag.
    data->finishedFoods.push_back(food);
    if (kind == BBQ_MARINADE) {
        SceneManager::replaceTheScene<SaltMeatScene>(true, -1);
    } else {
        SceneManager::replaceTheScene<RoastMeatScene>(true, -1);
    }
}

}  // namespace BarbecueList
