// Whole meals one after another, drawn for real, by the game bench's own player: back at Home
// after each, nothing the game and its engine hold may have grown (GL objects and their bytes,
// the texture cache, touch listeners, the nodes on stage), so memory does not grow per play.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "GamePlay.h"
#include "../SceneLook.h"
#include "HomeScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/GLObjectRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

struct Held {
    std::size_t glObjects = 0;
    std::size_t glBytes = 0;
    std::size_t cachedTextures = 0;
    std::size_t listeners = 0;
    std::size_t nodesOnStage = 0;

    bool operator==(const Held& other) const
    {
        return glObjects == other.glObjects && glBytes == other.glBytes && cachedTextures == other.cachedTextures &&
               listeners == other.listeners && nodesOnStage == other.nodesOnStage;
    }
};

std::ostream& operator<<(std::ostream& out, const Held& held)
{
    return out << "GL objects " << held.glObjects << " (" << held.glBytes << " bytes), cached textures "
               << held.cachedTextures << ", listeners " << held.listeners << ", nodes on stage " << held.nodesOnStage;
}

std::size_t nodesUnder(const Node* node)
{
    std::size_t count = 1;
    for (const Node* child : node->getChildren()) count += nodesUnder(child);
    return count;
}

class RepeatedMealsTest : public GameSceneLookTest {
protected:
    RepeatedMealsTest() : GameSceneLookTest(Size(1136.0f, 640.0f)) {}

    Held held()
    {
        Held now;
        now.glObjects = GLObjectRegistry::getInstance()->size();
        now.glBytes = Texture2D::getTotalGLBytes();
        now.cachedTextures = TextureCache::getInstance()->getTextureCount();
        now.listeners = director()->getEventDispatcher()->getListenerCount();
        now.nodesOnStage = nodesUnder(director()->getRunningScene());
        return now;
    }
};

TEST_F(RepeatedMealsTest, NothingStaysBehindFromOneMealToTheNext)
{
    ASSERT_NE(runGameScene<HomeScene>(), nullptr);
    testplay::GamePlay play(
        driver, [this] { driver.step(); }, [](const std::string&) {});
    Held afterMeal[2];
    for (Held& after : afterMeal) {
        ASSERT_TRUE(play.playMeal(8, 8)) << play.getError();
        // The scenes of the meal are dropped a moment after Home has come.
        driver.advance(1.0f);
        after = held();
    }
    EXPECT_EQ(afterMeal[1], afterMeal[0]);
}

}  // namespace
