// DecorateManager: the layers and their recycling, the decorations going in, and the meal test.
// The flattening for the share screen is in DecorateManagerShare.cpp.
#include "DecorateManager.h"

#include <algorithm>

#include "DrinkUtil.h"
#include "MakeEatLayer.h"
#include "PlateDrawing.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kEatenPercent = 97;           // more than this is eaten
constexpr float kGlassLeftPercent = 30.0f;  // more than this is not drunk
// Level 30 gives 80, which is not yet enough; level 20 gives 90 and counts as drunk.
constexpr int kMaskedDrinkGone = 80;        // 110 − level must be more than this
const char* const kDrinkTimer = "maskedDrink";

// The holder lists own references, so a replaced decoration would stay alive in them if it were
// only removed from its layer.
void removeHolder(std::vector<RefPtr<Node>>& holders, const Node* holder)
{
    holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
}

}  // namespace

// Every part has to be used up, and a part the meal does not have never holds it back. With food
// at 98, no front, the drink at level 20 and a glass at 30 the meal is finished; with food at 97
// or the drink at level 30 it is not.
bool DecorateManager::isMealFinished(const MealProgress& meal)
{
    auto eaten = [](const std::optional<int>& percent) { return !percent || *percent > kEatenPercent; };
    if (!eaten(meal.foodEaten) || !eaten(meal.frontEaten)) return false;
    // A level above 100 counts as having no masked drink.
    const bool noMaskedDrink = !meal.maskedDrink || meal.drinkLevel > 100;
    if (!noMaskedDrink && 110 - meal.drinkLevel <= kMaskedDrinkGone) return false;
    for (float left : meal.glassesLeft) {
        if (left > kGlassLeftPercent) return false;
    }
    return std::all_of(meal.saucesEaten.begin(), meal.saucesEaten.end(), eaten);
}

DecorateManager* DecorateManager::getInstance()
{
    // Never released: the one plate lives as long as the process.
    static DecorateManager* const instance = [] {
        auto* manager = new DecorateManager();
        manager->init();
        return manager;
    }();
    return instance;
}

// Null for a kind out of range and also for a layer not set up yet, so callers must test the
// result.
Layer* DecorateManager::getLayer(int kind) const
{
    if (kind < 0 || kind >= LAYER_KIND_COUNT) return nullptr;
    return layers[static_cast<std::size_t>(kind)].get();
}

// Leaves the layer empty and attached last. All layers share z 0, so the order of these calls
// decides which layer covers which.
void DecorateManager::_initLayer(int kind)
{
    RefPtr<Layer>& layer = _layer(kind);
    if (!layer) {
        layer = Layer::create();
        addChild(layer.get(), 0);
    } else {
        layer->removeAllChildren();
        // The reference of our own keeps it alive across the detach.
        if (layer->getParent()) layer->removeFromParentAndCleanup(false);
        addChild(layer.get(), 0);
    }
    // The holders went with the layer's children.
    if (kind == LAYER_DRINKS) drinkHolders.clear();
    if (kind == LAYER_SAUCES) sauceHolders.clear();
}

// Unlike the other layers, existing food layers are left alone, contents included, so food
// decorated earlier is still there when the plate moves to another parent.
void DecorateManager::_initFoodLayer()
{
    for (int kind : {LAYER_UNEATABLE, LAYER_EATABLE, LAYER_FOOD_FRONT}) {
        if (!_layer(kind)) _initLayer(kind);
    }
}

void DecorateManager::_initDrinkLayer()
{
    for (int kind : {LAYER_DRINK_UNEATABLE, LAYER_DRINK_EATABLE, LAYER_DRINK, LAYER_DRINK_FRONT}) _initLayer(kind);
}

// Mode 0 prepares the food layers, mode 1 the drink layers, any other value both. The front,
// drinks and sauce layers are emptied in every mode and added last, which puts them over the rest.
void DecorateManager::initWithParent(Node* parent, int mode)
{
    // Attached elsewhere the add below would be refused; the instance never dies on the detach.
    if (getParent() && getParent() != parent) removeFromParentAndCleanup(false);
    if (parent && !getParent()) parent->addChild(this, 0);
    if (mode != 1) _initFoodLayer();
    if (mode != 0) _initDrinkLayer();
    for (int kind : {LAYER_EATABLE_FRONT, LAYER_UNEATABLE_FRONT, LAYER_DRINKS, LAYER_SAUCES}) _initLayer(kind);
}

// Puts a node on a layer, replacing the one of the same name there; nodes without a name only add
// up. For LAYER_DRINK the node is drawn into a texture instead of becoming a child, and zOrder is
// not used.
void DecorateManager::addDecoration(Node* node, int kind, const std::string& name, const Vec2& position, int zOrder)
{
    if (!node) return;
    Layer* layer = getLayer(kind);
    if (!layer) {
        log("decorate: no layer of kind %d for a decoration", kind);
        return;
    }
    // The child this name replaces may be `node` itself, whose only owner may be the layer.
    RefPtr<Node> keep(node);
    node->setPosition(position);
    if (!name.empty()) {
        node->setName(name);
        if (Node* previous = layer->getChildByName(name)) {
            // The holder lists mirror these two layers, so the replaced node must leave both.
            if (kind == LAYER_DRINKS) removeHolder(drinkHolders, previous);
            if (kind == LAYER_SAUCES) removeHolder(sauceHolders, previous);
            layer->removeChild(previous);
        }
    }
    if (kind == LAYER_DRINK) {
        _addMaskedDrink(node);
        return;
    }
    layer->addChild(node, zOrder);
    if (kind == LAYER_DRINKS) drinkHolders.emplace_back(node);
    if (kind == LAYER_SAUCES) sauceHolders.emplace_back(node);
}

// Drops the layers themselves, not just their contents, and leaves the parent. initWithParent has
// to run before anything can be decorated again.
void DecorateManager::reset()
{
    finishedFoodSteps.clear();
    // The timer belongs to the scheduler and would go on after the children are gone.
    Director::getInstance()->getScheduler()->unschedule(kDrinkTimer, this);
    removeAllChildren();
    drinkTexture = nullptr;
    drinkShareTexture = nullptr;
    drinkMask = nullptr;
    drinkSprite = nullptr;
    if (getParent()) removeFromParentAndCleanup(false);
    for (RefPtr<Layer>& layer : layers) layer = nullptr;
    foodEatLayer = nullptr;
    frontEatLayer = nullptr;
    drinkLevel = 100;
    finished = false;
    drinkHolders.clear();
    sauceHolders.clear();
}

// Lighter than reset: the layers stay attached and are only emptied, so decorating can go on
// without initWithParent.
void DecorateManager::reDecorate()
{
    finishedFoodSteps.clear();
    drinkTexture = nullptr;
    drinkShareTexture = nullptr;
    drinkMask = nullptr;
    drinkSprite = nullptr;
    // Relies on the kinds being numbered without gaps from LAYER_UNEATABLE to LAYER_EATABLE_FRONT;
    // a kind added between them is emptied too.
    for (int kind = LAYER_UNEATABLE; kind <= LAYER_EATABLE_FRONT; ++kind) {
        if (Layer* layer = getLayer(kind)) layer->removeAllChildren();
    }
}

// Offers the same world point to each edible part, then tests whether the meal is over. With
// neither food nor front layer that test is left to _updateDrink.
void DecorateManager::doEat(const Vec2& worldPoint)
{
    completeFinishedFood();
    if (foodEatLayer) foodEatLayer->doEat(worldPoint);
    if (frontEatLayer) frontEatLayer->doEat(worldPoint);
    for (const RefPtr<Node>& sauce : shareSauces) {
        if (auto* edible = sauce->getChildByName<MakeEatLayer>(kEatLayerName)) edible->doEat(worldPoint);
    }
    if (foodEatLayer || frontEatLayer) _updateFinishedPercent();
}

// Gathers the state of all parts for isMealFinished. A missing food or front layer leaves its
// value unset, which counts as eaten.
void DecorateManager::_updateFinishedPercent()
{
    MealProgress meal;
    if (foodEatLayer) meal.foodEaten = foodEatLayer->getPercent();
    if (frontEatLayer) meal.frontEaten = frontEatLayer->getPercent();
    meal.maskedDrink = static_cast<bool>(drinkTexture);
    meal.drinkLevel = drinkLevel;
    for (const RefPtr<DrinkUtil>& glass : shareDrinks) meal.glassesLeft.push_back(glass->getWaterPercent());
    for (const RefPtr<Node>& sauce : shareSauces) {
        auto* edible = sauce->getChildByName<MakeEatLayer>(kEatLayerName);
        // A sauce without an edible part has nothing left to eat.
        if (edible) meal.saucesEaten.emplace_back(edible->getPercent());
    }
    // Only ever set here; a new plate clears it.
    if (isMealFinished(meal)) finished = true;
}

// Each pixel becomes what is already drawn times the mask's alpha: alpha 0 wipes it, 1 keeps it.
// The mask must therefore be drawn after the drink, as _addMaskedDrink and _showDrink do.
void DecorateManager::setDrinkMaskSprite(Sprite* mask)
{
    drinkMask = mask;
    // Keeps what lies under the mask's opaque parts.
    if (mask) mask->setBlendFunc(BlendFunc{BlendFunc::ZERO, BlendFunc::SRC_ALPHA});
}

// Draws the drink and then its mask into a texture the size of the screen, and shows that texture
// on the layer. The sprite is kept in drinkSprite, because _showDrink draws it again at each lower
// level.
void DecorateManager::_addMaskedDrink(Node* node)
{
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) {
        log("decorate: the masked drink must be a sprite");
        return;
    }
    const Size screen = _screenSize();
    const Vec2 centre(screen.width / 2.0f, screen.height / 2.0f);
    if (!drinkShareTexture) {
        drinkShareTexture = RenderTexture::create(static_cast<int>(screen.width), static_cast<int>(screen.height));
        if (drinkShareTexture) PlateDrawing::stopObservingContext(drinkShareTexture.get());
    }
    if (!drinkTexture) {
        drinkTexture = RenderTexture::create(static_cast<int>(screen.width), static_cast<int>(screen.height));
        if (!drinkTexture) return;
        PlateDrawing::stopObservingContext(drinkTexture.get());
        _layer(LAYER_DRINK)->addChild(drinkTexture.get());
    }
    drinkSprite = sprite;
    // The anchor moves to the bottom edge, so a picture cropped by _showDrink keeps standing on
    // the same line. Lowering y by half the height makes up for it: a centred sprite 200 high at y
    // 300 goes to y 200 and looks unmoved.
    sprite->setAnchorPoint(Vec2(0.5f, 0.0f));
    const Vec2 at = sprite->getPosition();
    sprite->setPosition(at.x, at.y - sprite->getContentSize().height / 2.0f);
    // Without blending the sprite replaces the texture's pixels, alpha included.
    sprite->setBlendFunc(BlendFunc::DISABLE);
    // Measured once, while the sprite is uncropped. _showDrink shortens the sprite, so taking the
    // size later would shrink the drink twice.
    drinkSize = sprite->getBoundingBox().size;
    drinkTexture->setPosition(centre);
    if (drinkMask) {
        // Adding the half height back centres the mask on the sprite's original middle.
        drinkMask->setPosition(sprite->getPositionX(), sprite->getPositionY() + sprite->getContentSize().height / 2.0f);
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    drinkTexture->begin();
    sprite->visit(renderer, Mat4::IDENTITY, true);
    if (drinkMask) drinkMask->visit(renderer, Mat4::IDENTITY, true);
    PlateDrawing::finish(drinkTexture.get());
}

// Redraws the share picture with the drink cropped to the given level.
void DecorateManager::_showDrink(int level)
{
    log("====update %d", level);
    const Size screen = _screenSize();
    if (!drinkShareTexture) {
        drinkShareTexture = RenderTexture::create(static_cast<int>(screen.width), static_cast<int>(screen.height));
        if (!drinkShareTexture) return;
        PlateDrawing::stopObservingContext(drinkShareTexture.get());
    }
    drinkShareTexture->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    // A level past empty shows an empty glass, not a picture of negative height.
    const float shown = static_cast<float>(std::clamp(level, 0, 100));
    Renderer* renderer = Director::getInstance()->getRenderer();
    drinkShareTexture->beginWithClear(0, 0, 0, 0);
    if (drinkSprite) {
        // Always a share of the full height: at level 70 a drink 200 high is shown 140 high.
        drinkSprite->setTextureRect(Rect(0.0f, 0.0f, drinkSize.width, drinkSize.height * shown / 100.0f));
        drinkSprite->visit(renderer, Mat4::IDENTITY, true);
    }
    if (drinkMask) drinkMask->visit(renderer, Mat4::IDENTITY, true);
    PlateDrawing::finish(drinkShareTexture.get());
}

// The first step happens at once, the others follow every second. From 100 the level is 90
// immediately and 20, low enough to count as drunk, seven seconds later.
void DecorateManager::doDrink()
{
    completeFinishedFood();
    if (!drinkTexture) return;
    _updateDrink(0.0f);
    // The manager is off the stage under the share screen, so its step is not one of its node's
    // schedules (those wait for the stage).
    Director::getInstance()->getScheduler()->schedule([this](float seconds) { _updateDrink(seconds); }, this, 1.0f,
                                                      false, kDrinkTimer, this);
}

void DecorateManager::_updateDrink(float)
{
    // Level 0 still passes and becomes -10; the tick after that ends the timer.
    if (drinkLevel < 0 || drinkLevel > 100) {
        log("====DecorateManager::_updateDrink() stopDrink====%d", drinkLevel);
        Director::getInstance()->getScheduler()->unschedule(kDrinkTimer, this);
        return;
    }
    drinkLevel -= 10;
    _showDrink(drinkLevel);
    // Must follow the lowering of the level, since the test reads drinkLevel.
    _updateFinishedPercent();
}

// The level is kept, so a later doDrink goes on from it.
void DecorateManager::stopDrink()
{
    log("====DecorateManager::stopDrink()====");
    Director::getInstance()->getScheduler()->unschedule(kDrinkTimer, this);
}

// Cut down to whole points because render textures take whole sizes; the centre worked out from it
// then matches the texture.
Size DecorateManager::_screenSize() const
{
    const Size visible = Director::getInstance()->getVisibleSize();
    return Size(static_cast<float>(static_cast<int>(visible.width)),
                static_cast<float>(static_cast<int>(visible.height)));
}
