// The marinating step of a marinated-meat food: the raw meat drops in in its bowl, five jars (sugar,
// sauce, salt, pepper, garlic) fly in, and the player drags each onto the bowl in any order. A jar
// on the bowl jumps to its pouring spot, tilts, pours, tilts back and leaves to the right while its
// ingredient shows on the meat; the sauce also turns the meat marinated. After the fifth jar a
// plastic wrap drops over the bowl and Next (step code NEXT_GRILL_MEAT) is shown.
//
// A jar takes part in one drop only: once it is on the bowl every further hook for it is ignored
// (a second finger that held it since before the drop changes nothing), and the wrap runs once.
// A jar that misses goes back to its place and lies under the bowl (z-order -1) from then on.
#pragma once

#include <array>

#include "ExtensionScene.h"

namespace engine {
class Sprite;
}

class SaltMeatScene : public ExtensionScene {
public:
    enum Jar { JAR_SUGAR, JAR_SAUCE, JAR_SALT, JAR_PEPPER, JAR_GARLIC, JAR_COUNT };

    static constexpr int kHeldZ = 11;
    static constexpr int kBowlFrontZ = 10;
    static constexpr int kWrapZ = 15;

    static SaltMeatScene* create();
    static engine::Scene* scene();

    bool init() override;
    void dragNodeTouchBegin(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, engine::Vec2 point) override;
    void dragNodeClicked(DragNode* node, engine::Vec2 point) override;

    engine::Sprite* getBowl() const { return bowl; }
    engine::Sprite* getMeat() const { return meat; }
    DragNode* getJar(Jar jar) const { return _jars()[jar]; }
    int getAddedCount() const { return addedCount; }

protected:
    SaltMeatScene() = default;
    virtual void _initData();

    void _showIngridentsFromLeft(DragNode* jar);
    void _showIngridentsFromRight(DragNode* jar);
    // The held picture of the sugar, sauce, salt and pepper jars; the garlic basket keeps its own.
    void _hideShadow(DragNode* jar);
    // Back to the resting place, then under the bowl with the resting picture.
    void _showShadow(DragNode* jar);
    void _addFinished();

private:
    std::array<DragNode*, JAR_COUNT> _jars() const { return {sugarJar, sauceJar, saltJar, pepperJar, garlicJar}; }
    // JAR_COUNT for a node that is none of the jars.
    int _jarIndex(const DragNode* node) const;
    void _showIngridents(DragNode* jar, engine::Vec2 flight);
    void _pour(int jar);
    // The tilt-end step of each jar (particles, squeezes or the emptied basket).
    void _pourAtTiltEnd(int jar);
    void _addSpoutParticle(DragNode* jar, const char* file, bool mirrored);
    void _showLayerOnMeat(int jar);
    void _wrap();

    // Children of the content layer (the meat of the bowl); the fields only point to them.
    engine::Sprite* bowl = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* meat = nullptr;
    DragNode* sugarJar = nullptr;
    DragNode* garlicJar = nullptr;
    DragNode* sauceJar = nullptr;
    DragNode* saltJar = nullptr;
    DragNode* pepperJar = nullptr;
    int addedCount = 0;
    int ingredientTotal = 5;
    std::array<bool, JAR_COUNT> dropped{};
    bool wrapped = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
