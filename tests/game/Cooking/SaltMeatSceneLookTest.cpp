// The marinating scene as drawn, on a 3:2 screen and a wide one: the jars flying in, the bowl
// landed, a powder and the sauce pouring, and the wrapped meat with Next. Each frame is written to
// <build>/test-output/ for a look.
#include <gtest/gtest.h>

#include <string>

#include "../SceneLook.h"
#include "DragNode.h"
#include "SaltMeatScene.h"
#include "SceneProbes.h"

using namespace engine;

namespace {

class SaltMeatLookTest : public GameSceneLookTest {
protected:
    explicit SaltMeatLookTest(const Size& frame = Size(960, 640)) : GameSceneLookTest(frame) {}

    void dropOnBowl(SaltMeatScene* scene, SaltMeatScene::Jar which)
    {
        driver.drag(straightPath(worldOf(scene->getJar(which)), worldOf(scene->getBowl())));
    }

    void lookAtEveryMoment(const std::string& suffix)
    {
        GameDataManager::getInstance()->bbqIndex = 2;
        SaltMeatScene* scene = runGameScene<SaltMeatScene>();
        ASSERT_NE(scene, nullptr);
        driver.advance(0.6f);
        saveFrame("salt-meat-jars-entering" + suffix);
        driver.advance(1.0f);
        saveFrame("salt-meat-ready" + suffix);
        dropOnBowl(scene, SaltMeatScene::JAR_SUGAR);
        driver.advance(0.6f);
        saveFrame("salt-meat-sugar-pouring" + suffix);
        driver.advance(1.6f);
        dropOnBowl(scene, SaltMeatScene::JAR_SAUCE);
        driver.advance(1.2f);
        saveFrame("salt-meat-sauce-squeezing" + suffix);
        dropOnBowl(scene, SaltMeatScene::JAR_SALT);
        driver.advance(0.5f);
        saveFrame("salt-meat-salt-and-sauce" + suffix);
        dropOnBowl(scene, SaltMeatScene::JAR_GARLIC);
        driver.advance(0.4f);
        saveFrame("salt-meat-garlic-tipping" + suffix);
        dropOnBowl(scene, SaltMeatScene::JAR_PEPPER);
        driver.advance(5.0f);
        saveFrame("salt-meat-wrapped" + suffix);
        EXPECT_TRUE(missingAssetLines().empty());
    }
};

class WideSaltMeatLookTest : public SaltMeatLookTest {
protected:
    WideSaltMeatLookTest() : SaltMeatLookTest(Size(1136, 640)) {}
};

TEST_F(SaltMeatLookTest, Moments)
{
    lookAtEveryMoment("");
}

TEST_F(WideSaltMeatLookTest, Moments)
{
    lookAtEveryMoment("-wide");
}

}  // namespace
