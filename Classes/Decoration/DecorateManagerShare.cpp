// DecorateManager for the share screen: every layer is drawn as it stands on screen into a picture
// of the whole screen, so the plate stands on the share screen exactly where it stood. The holders'
// frames hide themselves when drawn off the stage, which the decoration scene is by now.
#include <algorithm>
#include <memory>
#include <string>

#include "DecorateManager.h"
#include "DrinkUtil.h"
#include "MakeEatLayer.h"
#include "MyRenderTexture.h"
#include "PlateDrawing.h"
#include "SauceUtil.h"
#include "engine/base/FrameProfile.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Drops the holders that have left the plate (a closed glass or cup), keeping the order.
void dropClosedHolders(std::vector<RefPtr<Node>>& holders)
{
    // The vector's reference keeps a closed holder alive after it leaves the plate, so a missing
    // parent is the sign that it is gone, and erasing it here lets that reference go.
    std::erase_if(holders, [](const RefPtr<Node>& holder) { return holder->getParent() == nullptr; });
}

}  // namespace

// The holder's position is in its own parent's space, so it goes out to world space and back into
// `parent`'s. A holder at (200, 300) in a layer at the origin lands at (200, 250) under an
// unscaled parent standing at (0, 50). The holder must have a parent, which dropClosedHolders
// ensures before either loop calls this.
Vec2 DecorateManager::_placeIn(Node* parent, const Node* holder)
{
    const Vec2 world = holder->getParent()->convertToWorldSpace(holder->getPosition());
    return parent->convertToNodeSpace(world);
}

void DecorateManager::_drawLayers(RenderTexture* texture, const std::vector<int>& kinds, bool clear,
                                  bool rowsTopDown)
{
    const Size screen = _screenSize();
    texture->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    if (clear) {
        texture->beginWithClear(0, 0, 0, 0);
    } else {
        texture->begin();
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    for (int kind : kinds) {
        Layer* layer = getLayer(kind);
        if (!layer) continue;
        const Node* parent = layer->getParent();
        Mat4 world = parent ? parent->getNodeToWorldTransform() : Mat4::IDENTITY;
        if (rowsTopDown) world = Mat4::translation(0, screen.height, 0) * Mat4::scale(1, -1, 1) * world;
        layer->visit(renderer, world, true);
    }
    PlateDrawing::finish(texture);
}

bool DecorateManager::_nothingToDraw(std::initializer_list<int> kinds) const
{
    return std::all_of(kinds.begin(), kinds.end(), [this](int kind) {
        const Layer* layer = getLayer(kind);
        return !layer || layer->getChildrenCount() == 0;
    });
}

// A layer with nothing on it (a plate without drinks, or without edible or inedible decorations)
// gets no picture: a transparent screen-size texture shows nothing, and making and clearing one
// cost about 2 ms of the share screen's first frame and 3 MB while it stands.
Node* DecorateManager::_flatPicture(std::initializer_list<int> kinds, bool logSize)
{
    Layer* result = Layer::create();
    const Size screen = _screenSize();
    if (_nothingToDraw(kinds)) {
        if (logSize) log("%f,%f", screen.width, screen.height);
        return result;
    }
    _laterIntoNewTexture<RenderTexture>(
        [this, result = RefPtr<Layer>(result), kinds = std::vector<int>(kinds), logSize](RenderTexture* texture) {
            // Drawn upside down, so the texture's rows run top-down like a picture's and the sprite
            // shows it unflipped (software GL draws an unflipped screen-size quad for less).
            _drawLayers(texture, kinds, false, true);
            // The picture stays where it was drawn: the sprite takes the target's own texture over
            // (the render texture goes), so nothing is read back and uploaded again.
            Texture2D* picture = texture->getTexture();
            picture->keepDrawnPixelsAcrossContextLoss();
            Sprite* sprite = Sprite::createWithTexture(picture);
            const Size screen = _screenSize();
            sprite->setPosition(screen.width / 2.0f, screen.height / 2.0f);
            result->addChild(sprite);
            if (logSize) log("%f,%f", sprite->getContentSize().width, sprite->getContentSize().height);
        });
    return result;
}

MakeEatLayer* DecorateManager::_ediblePicture(std::initializer_list<int> kinds)
{
    MakeEatLayer* result = MakeEatLayer::create();
    if (_nothingToDraw(kinds)) {
        result->setNothingToEat();
        return result;
    }
    _laterIntoNewTexture<MyRenderTexture>(
        [this, result = RefPtr<MakeEatLayer>(result), kinds = std::vector<int>(kinds)](MyRenderTexture* texture) {
            _drawLayers(texture, kinds, true);
            result->setRenderTexture(texture);
        });
    // A frame of rest: the layer readies its measure (a screen-size buffer) in the frame after.
    finishedFoodSteps.emplace_back(nullptr);
    return result;
}

// Making a screen-size texture (the driver's zeroed storage) and drawing into it each cost about
// as much as a whole frame of the scene: two steps.
template <class Texture>
void DecorateManager::_laterIntoNewTexture(std::function<void(Texture*)> draw)
{
    auto made = std::make_shared<RefPtr<Texture>>();
    finishedFoodSteps.emplace_back([this, made] {
        const Size screen = _screenSize();
        *made = Texture::create(static_cast<int>(screen.width), static_cast<int>(screen.height));
        // GL makes the storage when the name is first asked for: here, not in the drawing's step.
        if (*made) (*made)->getTexture()->getName();
    });
    finishedFoodSteps.emplace_back([made, draw = std::move(draw)] {
        if (*made) draw(made->get());
    });
}

Node* DecorateManager::getUneatableLayer()
{
    return _flatPicture({LAYER_UNEATABLE, LAYER_DRINK_UNEATABLE}, true);
}

MakeEatLayer* DecorateManager::getEatableLayer()
{
    // Both kinds share one texture, so food and edible drink parts are bitten as a single picture.
    return _ediblePicture({LAYER_EATABLE, LAYER_DRINK_EATABLE});
}

Node* DecorateManager::getFoodFrontLayer()
{
    return _flatPicture({LAYER_FOOD_FRONT}, false);
}

Node* DecorateManager::getDrinkFrontLayer()
{
    Layer* result = Layer::create();
    if (_nothingToDraw({LAYER_DRINK_FRONT})) return result;
    _laterIntoNewTexture<RenderTexture>([this, result = RefPtr<Layer>(result)](RenderTexture* texture) {
        _drawLayers(texture, {LAYER_DRINK_FRONT}, true);
        result->addChild(texture);
    });
    return result;
}

MakeEatLayer* DecorateManager::getEatableFrontLayer()
{
    return _ediblePicture({LAYER_EATABLE_FRONT});
}

Node* DecorateManager::getUneatableFrontLayer()
{
    return _flatPicture({LAYER_UNEATABLE_FRONT}, true);
}

void DecorateManager::showFinishedFood(Node* parent)
{
    beginFinishedFood(parent);
    completeFinishedFood();
}

bool DecorateManager::stepFinishedFood()
{
    if (finishedFoodSteps.empty()) return false;
    // Taken off before it runs, so that the queue never changes under a running step.
    std::function<void()> step = std::move(finishedFoodSteps.front());
    finishedFoodSteps.pop_front();
    if (step) {
        ScopedFrameWork building(FrameWork::BUILD);
        step();
    }
    return !finishedFoodSteps.empty();
}

void DecorateManager::completeFinishedFood()
{
    while (stepFinishedFood()) {
    }
}

void DecorateManager::beginFinishedFood(Node* parent)
{
    finishedFoodSteps.clear();
    if (!parent) {
        log("decorate: no parent for the finished plate");
        return;
    }
    parent->addChild(getUneatableLayer());
    auto addEatable = [this, parent] {
        foodEatLayer = getEatableLayer();
        parent->addChild(foodEatLayer.get());
    };
    if (getLayer(LAYER_DRINK)) addEatable();
    if (drinkShareTexture) {
        RefPtr<RenderTexture> keep = drinkShareTexture;
        if (keep->getParent()) keep->removeFromParentAndCleanup(false);
        parent->addChild(keep.get());
        _showDrink(100);
    }
    if (!getLayer(LAYER_DRINK)) addEatable();
    parent->addChild(getFoodFrontLayer());
    parent->addChild(getDrinkFrontLayer());
    frontEatLayer = getEatableFrontLayer();
    parent->addChild(frontEatLayer.get());
    parent->addChild(getUneatableFrontLayer());

    // The glasses and sauces come after the pictures, a copy a step: each copy draws into a small
    // texture of its own. Later in the parent than the pictures, they draw over them as ever.
    const RefPtr<Node> plate(parent);
    shareDrinks.clear();
    dropClosedHolders(drinkHolders);
    for (const RefPtr<Node>& holder : drinkHolders) {
        finishedFoodSteps.emplace_back([this, plate, holder] {
            auto* glass = holder->getChildByName<DrinkUtil>(kDrinkName);
            if (!glass) return;
            DrinkUtil* copy = glass->clone();
            copy->setDrinkable(true);
            plate->addChild(copy);
            copy->setPosition(_placeIn(plate.get(), holder.get()));
            shareDrinks.emplace_back(copy);
        });
    }

    shareSauces.clear();
    dropClosedHolders(sauceHolders);
    for (const RefPtr<Node>& holder : sauceHolders) {
        finishedFoodSteps.emplace_back([this, plate, holder] {
            auto* cup = holder->getChildByName<SauceUtil>(kSauceName);
            if (!cup) return;
            Node* edible = cup->getDecorateResult();
            plate->addChild(edible);
            edible->setPosition(_placeIn(plate.get(), holder.get()));
            shareSauces.emplace_back(edible);
        });
    }

    finished = false;
    drinkLevel = 100;
}
