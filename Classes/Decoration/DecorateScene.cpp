// DecorateScene: the default plate, the bar and its list, the placement of each item kind, Reset.
// Positions handed to the plate model are screen positions: its layers sit at the origin of the
// content layer, which sits at the scene's.
#include "DecorateScene.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "AdsLoadingScene.h"
#include "AppDelegate.h"
#include "AudioHelp.h"
#include "ConfigManager.h"
#include "DecTypeScrollView.h"
#include "DecorateManager.h"
#include "DecorationUtil.h"
#include "Dialog.h"
#include "DrinkUtil.h"
#include "FillMaterialModel.h"
#include "FoodPictures.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "ItemScrollView.h"
#include "SauceUtil.h"
#include "SceneManager.h"
#include "StickFoodHelp.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/io/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

const char* const kCategoryFolder = "content/category/";
const char* const kIconFolder = "content/category/icon/";
const char* const kPlacementParticle = "particle/magic.plist";

const Size kTypeBarSize(160.0f, 550.0f);
const Size kItemListSize(180.0f, 490.0f);
constexpr float kItemListSlide = 100.0f;
constexpr int kTypeBarZ = 10;
// Tags the Next pause so a second Reset restarts it instead of being cut short by the first.
constexpr int kNextPauseTag = 0x6e78;

// The meat row: the first at x 330, the rest spread over 400 points.
constexpr float kMeatRowStartX = 330.0f;
constexpr float kMeatRowWidth = 400.0f;
constexpr float kMeatRowY = 180.0f;
constexpr float kMeatScale = 0.7f;
// Skewers lie from (400, 300), each 10 right and 20 down of the one before.
const Vec2 kFirstSkewer(400.0f, 300.0f);
const Vec2 kSkewerStep(10.0f, -20.0f);
constexpr float kSkewerScale = 0.6f;
constexpr float kSkewerRotation = -10.0f;

// Random placements: x from 300 in steps of 10 (50 steps), y from 200 in steps of 10.
constexpr float kRandomX = 300.0f;
constexpr float kRandomY = 200.0f;
constexpr uint32_t kRandomXSteps = 50;
constexpr uint32_t kDrinkYSteps = 30;
constexpr uint32_t kSauceYSteps = 20;
constexpr uint32_t kOtherYSteps = 40;
// A plain picture's holder leaves 25 points around it.
const Size kHolderMargin(50.0f, 50.0f);

Vec2 designPoint(float x, float y)
{
    return TiskVisibleRect::getPositionAdapted(Vec2(x, y), BORDER_NONE, BORDER_NONE);
}

Vec2 randomDesignPoint(uint32_t ySteps)
{
    const uint32_t r1 = Random::next();
    const uint32_t r2 = Random::next();
    return designPoint(kRandomX + 10.0f * static_cast<float>(r1 % kRandomXSteps),
                       kRandomY + 10.0f * static_cast<float>(r2 % ySteps));
}

// "content/category/drink/drink3.png"; the backgrounds are JPEGs.
std::string itemPicture(const std::string& type, int itemNumber)
{
    const char* extension = type == "bg" ? ".jpg" : ".png";
    return std::string(kCategoryFolder) + type + "/" + type + std::to_string(itemNumber) + extension;
}

// The list's icons are this and the item number: "content/category/icon/drink/icon_drink".
std::string listIcon(const std::string& type)
{
    return std::string(kIconFolder) + type + "/icon_" + type;
}

// The picture an item shows; false (logged) when it cannot be loaded, so nothing is placed.
bool canShow(const std::string& path)
{
    TextureCache* cache = TextureCache::getInstance();
    const Texture2D* texture = cache->addImage(path);
    if (texture && !cache->isPlaceholder(texture)) return true;
    log("decorate: no picture %s, the item is not placed", path.c_str());
    return false;
}

// A holder that only drags, kept above the bottom bar and right of the category bar.
DecorationUtil* dragOnlyHolder(Node* inner, const Size& size)
{
    DecorationUtil* holder = DecorationUtil::createDefault(size);
    if (!holder) return nullptr;
    holder->setIgnoreTip(true);
    holder->setMoveLimitRect(Rect(160.0f, 90.0f, visibleSize.width - 160.0f, visibleSize.height - 90.0f));
    holder->addChild(inner);
    return holder;
}

}  // namespace

DecorateScene* DecorateScene::create()
{
    return createAutoreleased<DecorateScene>();
}

Scene* DecorateScene::scene()
{
    return SceneManager::wrapInScene(create(), "DecorateScene");
}

void DecorateScene::_initData()
{
    setExPath("content/decoration/");
}

bool DecorateScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();

    background = Sprite::create(localPath("dec_bg.jpg"));
    background->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
    addChildToBGLayer(background);

    typeBar = DecTypeScrollView::createWithSize(kTypeBarSize);
    if (!typeBar) return false;
    addChildToUILayer(typeBar);
    // One screen width left of its place; it slides in to rest 5 points from the left edge.
    TiskVisibleRect::setPositionAdapted(typeBar, 5.0f - visibleSize.width, 45.0f, BORDER_LEFT, BORDER_NONE);
    typeBar->typeCallback = [this](int index, DecorateTypeConfigData record, bool selected) {
        onTypeCallback(index, std::move(record), selected);
    };
    typeBar->iconFolder = kIconFolder;
    typeBar->setLocalZOrder(kTypeBarZ);
    typeBar->setDirection(DecTypeScrollView::VERTICAL);
    typeBar->runAction(Sequence::create(
        {DelayTime::create(0.5f), EaseBackIn::create(MoveBy::create(1.0f, Vec2(visibleSize.width, 0.0f)))}));

    _initDefaultDecorate();

    uiLayout->showNextLayout(true);
    uiLayout->showResetLayout(true);
    stepCode = NEXT_SHARE;
    return true;
}

void DecorateScene::onEnterTransitionDidFinish()
{
    ExtensionScene::onEnterTransitionDidFinish();
    // The frame a placed decoration shows first, then every list's icons.
    std::vector<std::string> icons = FillMaterialModel::framePictures();
    for (const DecorateTypeConfigData& record : typeBar->getRecords()) {
        const DecorateConfigData items = ConfigManager::getInstance()->getDecorateFile(record.decTypeName);
        for (int i = 0; i < items.totalCount; ++i) {
            icons.push_back(listIcon(record.decTypeName) + std::to_string(items.beginIndex + i) + ".png");
        }
    }
    // And what Next shows first.
    for (const std::string& picture : AdsLoadingScene::pictures()) icons.push_back(picture);
    TextureCache::getInstance()->addImagesInBackground(icons);
}

void DecorateScene::_initDefaultDecorate()
{
    DecorateManager* manager = DecorateManager::getInstance();
    manager->initWithParent(contentLayer, 2);

    Sprite* plate = Sprite::create(localPath("plate.png"));
    Sprite* dish = Sprite::create(localPath("dish_plate.png"));

    const std::vector<FoodData>& foods = GameDataManager::getInstance()->finishedFoods;
    int barbecueFoods = 0;
    for (const FoodData& food : foods) {
        if (food.package != PACKAGE_SKEWER) ++barbecueFoods;
    }
    const float meatStep = barbecueFoods > 0 ? kMeatRowWidth / static_cast<float>(barbecueFoods) : 0.0f;

    int skewers = 0;
    int meats = 0;
    for (const FoodData& food : foods) {
        if (food.package == PACKAGE_SKEWER) {
            const Vec2 at = designPoint(kFirstSkewer.x + kSkewerStep.x * static_cast<float>(skewers),
                                        kFirstSkewer.y + kSkewerStep.y * static_cast<float>(skewers));
            // The bare stick stays on the plate once the skewer on it has been eaten.
            Sprite* stick = Sprite::create(FoodPictures::stick());
            Sprite* skewer = StickFoodHelp::createStick(food.items, true);
            for (Sprite* sprite : {stick, skewer}) {
                sprite->setScale(kSkewerScale);
                sprite->setRotation(kSkewerRotation);
            }
            manager->addDecoration(stick, LAYER_UNEATABLE, "", at, 1);
            manager->addDecoration(skewer, LAYER_EATABLE, "", at, 0);
            ++skewers;
        } else {
            for (Sprite* meat : StickFoodHelp::createBBQMeat(food.items, true)) {
                meat->setScale(kMeatScale);
                manager->addDecoration(meat, LAYER_EATABLE, "",
                                       designPoint(static_cast<float>(meats) * meatStep + kMeatRowStartX, kMeatRowY),
                                       1);
                ++meats;
            }
        }
    }

    // The dish pops up half a second in.
    dish->setScale(0.0f);
    dish->runAction(Sequence::create({DelayTime::create(0.5f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));
    manager->addDecoration(dish, LAYER_UNEATABLE, "", designPoint(600.0f, 410.0f), 0);
    manager->addDecoration(plate, LAYER_UNEATABLE, "", designPoint(480.0f, 180.0f), 0);

    typeBar->loadType(ConfigManager::getInstance()->getDecorateType("common"));
}

void DecorateScene::onButtonCallback(ui::Button* button)
{
    // Next drops the pictures nothing shows, then the ad screen shows before the share screen:
    // the ad screen's pictures, loaded while the player decorated, are kept for it.
    std::vector<RefPtr<Texture2D>> adPictures;
    if (button->getTag() == TAG_NEXT) {
        for (const std::string& picture : AdsLoadingScene::pictures()) {
            adPictures.emplace_back(TextureCache::getInstance()->getTextureForKey(picture));
        }
    }
    ExtensionScene::onButtonCallback(button);
    if (button->getTag() != TAG_RESET) return;
    Dialog* dialog = openQuestion("Are you sure you want to reset your food?", kSceneDialogSize);
    if (!dialog) return;
    // The dialog lives on the scene that holds this layer, so it never outlives it.
    dialog->positiveCallback = [this](void*) { _reset(); };
}

void DecorateScene::_reset()
{
    AudioHelp::getInstance()->playResetEffect();
    DecorateManager::getInstance()->reset();
    // The open list stays open; the bar's selection is cleared by the new load.
    _initDefaultDecorate();
    _pauseNext();
}

void DecorateScene::_pauseNext()
{
    auto* next = dynamic_cast<ui::Button*>(uiLayout->getButton(TAG_NEXT));
    if (!next) return;
    next->setEnabled(false);
    stopActionByTag(kNextPauseTag);
    RefPtr<ui::Button> held(next);
    Action* pause =
        Sequence::create({DelayTime::create(kNextPauseSeconds), CallFunc::create([held] { held->setEnabled(true); })});
    pause->setTag(kNextPauseTag);
    runAction(pause);
}

void DecorateScene::onTypeCallback(int index, DecorateTypeConfigData record, bool selected)
{
    (void)index;
    curTypeName = record.decTypeName;
    AudioHelp::getInstance()->playSelectedEffect();
    if (selected) {
        _openItemList();
    } else {
        _closeItemList();
    }
}

void DecorateScene::_openItemList()
{
    const bool created = !itemList;
    if (created) {
        itemList = ItemScrollView::createWithSize(kItemListSize, false);
        if (!itemList) return;
        addChildToUILayer(itemList);
    }
    itemList->decorateData = ConfigManager::getInstance()->getDecorateFile(curTypeName);
    itemList->itemCallback = [this](int itemNumber, DecorateConfigData data) {
        onDecorationCallback(itemNumber, std::move(data));
    };
    if (created) itemList->okCallback = [this] { onDecorateOK(); };

    // Stopping also cancels a slide-out under way, so the list is kept.
    itemList->stopAllActions();
    TiskVisibleRect::setPositionAdapted(itemList, 5.0f, 80.0f, BORDER_LEFT, BORDER_NONE);
    itemList->runAction(EaseBackOut::create(MoveBy::create(1.0f, Vec2(kItemListSlide, 0.0f))));
    itemList->iconPrefix = listIcon(curTypeName);
    itemList->cellFrameImage = "";
    itemList->reloadData();

    // The pictures of the list's items decode on a worker while the list slides in, so a tap
    // finds its picture ready instead of decoding it in its own frame.
    const DecorateConfigData& items = itemList->decorateData;
    std::vector<std::string> pictures;
    for (int i = 0; i < items.totalCount; ++i) pictures.push_back(itemPicture(curTypeName, items.beginIndex + i));
    TextureCache::getInstance()->addImagesInBackground(pictures);
}

void DecorateScene::_closeItemList()
{
    if (!itemList) return;
    itemList->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(-kItemListSlide, 0.0f)),
                                          CallFunc::create([this] { itemList = nullptr; }), RemoveSelf::create()}));
}

void DecorateScene::onDecorateOK()
{
    if (itemList) {
        itemList->runAction(EaseBackIn::create(MoveBy::create(1.0f, Vec2(-kItemListSlide, 0.0f))));
    }
    typeBar->runAction(Sequence::create({EaseBackIn::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0.0f))),
                                         EaseBackOut::create(MoveBy::create(1.0f, Vec2(visibleSize.width, 0.0f)))}));
}

void DecorateScene::onDecorationCallback(int itemNumber, DecorateConfigData data)
{
    AudioHelp::getInstance()->playSelectedEffect();
    const std::string& type = curTypeName;
    const std::string picture = itemPicture(type, itemNumber);
    if (type == "bg") {
        if (canShow(picture)) background->setTexture(picture);
        return;
    }
    if (!canShow(picture)) return;

    const Placement placement = _makePlacement(type, itemNumber, picture, data);
    if (!placement.node) {
        log("decorate: %s %d could not be built, the item is not placed", type.c_str(), itemNumber);
        return;
    }
    DecorateManager::getInstance()->addDecoration(placement.node, placement.kind, data.single ? type : "",
                                                  placement.position, placement.zOrder);

    ParticleSystem* sparkle = ParticleSystem::create(kPlacementParticle);
    // One a placement: it goes once it has played.
    sparkle->setAutoRemoveOnFinish(true);
    addChildToUILayer(sparkle);
    sparkle->setPosition(placement.node->getPosition());
}

DecorateScene::Placement DecorateScene::_makePlacement(const std::string& type, int itemNumber,
                                                       const std::string& picture, const DecorateConfigData& data) const
{
    Placement placement;
    if (type == "bowl") {
        placement = {Sprite::create(picture), LAYER_UNEATABLE, Vec2(visibleSize.width, visibleSize.height) * 0.5f, 0};
    } else if (type == "drink") {
        DrinkUtil* glass = DrinkUtil::create();
        glass->initWithIndex(0, itemNumber);
        glass->setDrinkable(false);
        glass->setName(DecorateManager::kDrinkName);
        placement = {dragOnlyHolder(glass, glass->getContentSize()), LAYER_DRINKS, randomDesignPoint(kDrinkYSteps), 1};
    } else if (type == "sauce") {
        SauceUtil* cup = SauceUtil::create();
        cup->initWithIndex(itemNumber);
        cup->setName(DecorateManager::kSauceName);
        placement = {dragOnlyHolder(cup, cup->getContentSize()), LAYER_SAUCES, randomDesignPoint(kSauceYSteps), 1};
    } else if (type == "plate") {
        placement = {Sprite::create(picture), LAYER_FOOD_FRONT, designPoint(500.0f, 190.0f), 0};
    } else {
        const int kind = data.eatable ? LAYER_EATABLE_FRONT : LAYER_UNEATABLE_FRONT;
        Node* node = nullptr;
        if (data.zoomable || data.rotatable) {
            // Scales and turns whichever of the two is set.
            FillMaterialModel* model = FillMaterialModel::create(picture, false);
            if (model) model->setMoveLimitRect(Rect(160.0f, 0.0f, visibleSize.width - 160.0f, visibleSize.height));
            node = model;
        } else {
            Sprite* sprite = Sprite::create(picture);
            const Size size = sprite->getContentSize();
            node = dragOnlyHolder(sprite, Size(size.width + kHolderMargin.width, size.height + kHolderMargin.height));
        }
        placement = {node, kind, randomDesignPoint(kOtherYSteps), 1};
    }
    return placement;
}
