// The plate model: one layer per decoration kind, filled by the decoration scene and handed to the
// share screen as screen-size copies. The layers stay in the decoration scene's tree; the share
// screen receives flat pictures of the inedible kinds, edible layers (MakeEatLayer) of the edible
// ones, fresh drinkable copies of the glasses and edible copies of the sauce cups, each where it
// stood, so eating again rebuilds an uneaten plate from the same layers.
//
// One instance for the life of the process (never released); parents retain it while attached.
// It keeps references of its own to its layers, to the share screen's edible layers, drink copies
// and sauce copies, and to the holders of glasses and sauce cups still on the plate. Main thread
// only.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Layer;
class RenderTexture;
class Sprite;
}  // namespace engine
class DrinkUtil;
class MakeEatLayer;

// The kinds, in the order their layers are made (later ones draw over earlier ones): 0, 1, 2, 3,
// 5, 4, 6, 8, 7, 9, 10.
enum DecorateLayerKind {
    LAYER_UNEATABLE = 0,        // bare sticks, the plate and dish, bowls
    LAYER_EATABLE = 1,          // the cooked foods
    LAYER_FOOD_FRONT = 2,       // plate-category decorations
    LAYER_DRINK_UNEATABLE = 3,  // flattened with kind 0
    LAYER_DRINK = 4,            // the masked drink (its node is not added to the layer)
    LAYER_DRINK_EATABLE = 5,    // eaten with kind 1
    LAYER_DRINK_FRONT = 6,      // shown through a render texture
    LAYER_UNEATABLE_FRONT = 7,  // inedible decorations
    LAYER_EATABLE_FRONT = 8,    // edible decorations
    LAYER_DRINKS = 9,           // glasses in holders, copied drinkable
    LAYER_SAUCES = 10,          // sauce cups in holders, copied edible
    LAYER_KIND_COUNT = 11
};

class DecorateManager : public engine::Node {
public:
    // Node names shared with the decoration and share scenes.
    static constexpr char kDrinkName[] = "drink";
    static constexpr char kSauceName[] = "sauce";
    static constexpr char kEatLayerName[] = "eatLayer";

    // The state the finishing test looks at; absent layers are empty optionals.
    struct MealProgress {
        std::optional<int> foodEaten;   // percent eaten of the food layer
        std::optional<int> frontEaten;  // percent eaten of the edible decorations
        bool maskedDrink = false;
        int drinkLevel = 100;
        std::vector<float> glassesLeft;               // percent left in each glass copy
        std::vector<std::optional<int>> saucesEaten;  // percent eaten of each sauce copy
    };
    // Nearly every pixel of food gone (more than 97 %), the masked drink below 30 %, no glass more
    // than 30 % full, every sauce more than 97 % eaten.
    static bool isMealFinished(const MealProgress& meal);

    static DecorateManager* getInstance();

    // Attaches the manager to `parent` (leaving any previous one) and makes the layers: mode 0 the
    // food kinds 0, 1, 2 (kept when they exist), mode 1 the drink kinds 3, 5, 4, 6 (emptied when
    // they exist), anything else both; kinds 8, 7, 9, 10 are always made or emptied.
    void initWithParent(engine::Node* parent, int mode);
    // Puts `node` into the layer of `kind` at a screen `position`. A non-empty `name` replaces the
    // child of that name already in the same layer. Kinds 9 and 10 are holders of a glass ("drink")
    // or a sauce cup ("sauce"); kind 4 is the masked drink sprite. A kind without a layer logs.
    void addDecoration(engine::Node* node, int kind, const std::string& name, const engine::Vec2& position, int zOrder);
    // Empties the plate: no parent, no layers, no holders, the masked drink gone.
    void reset();
    // Releases the masked drink and empties the layers of kinds 0 to 8, which stay attached.
    void reDecorate();

    // Fills `parent` with the plate as it stands, uneaten, later pieces over earlier ones.
    void showFinishedFood(engine::Node* parent);
    // The same, in steps: the layers are placed at once, and the rest is left to do one step a call
    // of stepFinishedFood() (make a flat picture's screen-size texture, draw into it, copy a
    // glass or a sauce), so that a screen fading in spreads it over the frames before it shows.
    // Eating, drinking and completeFinishedFood() do what is left first; a new plate or decorating
    // again drops it.
    void beginFinishedFood(engine::Node* parent);
    // Takes the next step left; whether more are left after it.
    bool stepFinishedFood();
    void completeFinishedFood();
    bool hasFinishedFoodSteps() const { return !finishedFoodSteps.empty(); }
    // One bite at a point in world space, into the edible layers and the sauces.
    void doEat(const engine::Vec2& worldPoint);
    bool finishedEat() const { return finished; }

    // The flattening steps of showFinishedFood, each a new node covering the screen; its picture is
    // one of those left to draw.
    engine::Node* getUneatableLayer();
    MakeEatLayer* getEatableLayer();
    engine::Node* getFoodFrontLayer();
    engine::Node* getDrinkFrontLayer();
    MakeEatLayer* getEatableFrontLayer();
    engine::Node* getUneatableFrontLayer();

    // The masked drink, which sinks by 10 % a second while drunk.
    void doDrink();
    void stopDrink();
    engine::RenderTexture* getDrinkRenderTexture() const { return drinkShareTexture.get(); }
    void setDrinkMaskSprite(engine::Sprite* mask);
    void _showDrink(int level);
    void _updateDrink(float);
    int getDrinkLevel() const { return drinkLevel; }
    engine::Sprite* getDrinkSprite() const { return drinkSprite.get(); }

    // The layer of a kind, or null.
    engine::Layer* getLayer(int kind) const;
    const std::vector<engine::RefPtr<engine::Node>>& getDrinkHolders() const { return drinkHolders; }
    const std::vector<engine::RefPtr<engine::Node>>& getSauceHolders() const { return sauceHolders; }
    MakeEatLayer* getFoodEatLayer() const { return foodEatLayer.get(); }
    MakeEatLayer* getFrontEatLayer() const { return frontEatLayer.get(); }
    const std::vector<engine::RefPtr<DrinkUtil>>& getShareDrinks() const { return shareDrinks; }
    const std::vector<engine::RefPtr<engine::Node>>& getShareSauces() const { return shareSauces; }

protected:
    DecorateManager() = default;

private:
    engine::RefPtr<engine::Layer>& _layer(int kind) { return layers[static_cast<std::size_t>(kind)]; }
    // A new empty layer, or `layer` emptied and attached to the manager again (last in draw order).
    void _initLayer(int kind);
    void _initFoodLayer();
    void _initDrinkLayer();
    void _addMaskedDrink(engine::Node* node);
    void _updateFinishedPercent();

    // Draws the layers of `kinds` as they stand on screen into a new screen-size texture; with
    // `rowsTopDown` mirrored, so that the texture's first row is the screen's top.
    void _drawLayers(engine::RenderTexture* texture, const std::vector<int>& kinds, bool clear,
                     bool rowsTopDown = false);
    // Whether none of `kinds` has a node to draw, so that its picture would be transparent all over.
    bool _nothingToDraw(std::initializer_list<int> kinds) const;
    engine::Node* _flatPicture(std::initializer_list<int> kinds, bool logSize);
    // Queues the making of a screen-size texture of type Texture, then `draw` into it.
    template <class Texture>
    void _laterIntoNewTexture(std::function<void(Texture*)> draw);
    MakeEatLayer* _ediblePicture(std::initializer_list<int> kinds);
    engine::Size _screenSize() const;
    // Where a holder's origin lies in `parent`'s space.
    static engine::Vec2 _placeIn(engine::Node* parent, const engine::Node* holder);

    std::array<engine::RefPtr<engine::Layer>, LAYER_KIND_COUNT> layers;
    engine::RefPtr<engine::RenderTexture> drinkTexture;
    // The share screen's edible layers, held so they never dangle once the share screen is gone.
    engine::RefPtr<MakeEatLayer> foodEatLayer;
    engine::RefPtr<MakeEatLayer> frontEatLayer;
    engine::RefPtr<engine::RenderTexture> drinkShareTexture;
    engine::RefPtr<engine::Sprite> drinkMask;
    engine::RefPtr<engine::Sprite> drinkSprite;
    engine::Size drinkSize;
    int drinkLevel = 100;
    bool finished = false;
    std::vector<engine::RefPtr<engine::Node>> drinkHolders;
    std::vector<engine::RefPtr<engine::Node>> sauceHolders;
    std::vector<engine::RefPtr<DrinkUtil>> shareDrinks;
    std::vector<engine::RefPtr<engine::Node>> shareSauces;
    // The share screen's plate's steps still to take, in the order of its pieces.
    std::deque<std::function<void()>> finishedFoodSteps;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
