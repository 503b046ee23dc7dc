// The soda machine on a stage: the flavour button spins the disc once every five seconds while
// held (a second start does not double it) and reports press and release; the machine's body
// is tappable only with a name picture; the valve point; and the album adapter's empty answers.
#include "SodaMachine.h"

#include <gtest/gtest.h>

#include <vector>

#include "AlumnAdapter.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

const Vec2 kMachineAt(200.0f, 100.0f);
// The button at (106, 245) and the middle of the machine at (106, 100), in world points.
const Vec2 kButton(306.0f, 345.0f);
const Vec2 kBody(306.0f, 160.0f);

class SodaMachineTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
        machine = SodaMachine::create();
        machine->initWithFlavor(3);
        machine->setPosition(kMachineAt);
        machine->flavorPressedCallback = [this](SodaMachine* m) { heard.push_back(m == machine ? "pressed" : "?"); };
        machine->flavorReleasedCallback = [this](SodaMachine* m) { heard.push_back(m == machine ? "released" : "?"); };
        machine->machineTappedCallback = [this](SodaMachine* m) { heard.push_back(m == machine ? "tapped" : "?"); };
        scene->addChild(machine);

        // Hears every touch that is not swallowed before it.
        below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            ++reachedBelow;
            return false;
        };
        driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(below.get(), 1);
    }
    void TearDown() override { driver.director()->getEventDispatcher()->removeEventListener(below.get()); }

    Scene* scene = nullptr;
    SodaMachine* machine = nullptr;
    RefPtr<EventListenerTouchOneByOne> below;
    int reachedBelow = 0;
    std::vector<std::string> heard;
};

TEST_F(SodaMachineTest, HoldingTheFlavourButtonSpinsTheDiscOnceEveryFiveSeconds)
{
    Sprite* disc = machine->getFlavorDisc();
    driver.touchDown(kButton);
    EXPECT_EQ(heard, std::vector<std::string>{"pressed"});
    // A second start replaces the turn instead of adding to it.
    machine->rotateFlaver();
    EXPECT_EQ(disc->getNumberOfRunningActions(), 1u);
    driver.advance(1.25f);
    EXPECT_NEAR(disc->getRotation(), 90.0f, 0.5f);
    driver.touchUp(kButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed", "released"}));
    EXPECT_EQ(disc->getNumberOfRunningActions(), 0u);
    const float stopped = disc->getRotation();
    driver.advance(1.0f);
    EXPECT_FLOAT_EQ(disc->getRotation(), stopped);
    EXPECT_EQ(reachedBelow, 0);
}

TEST_F(SodaMachineTest, WithoutANamePictureTheBodyIsNotTappableButTheButtonIs)
{
    driver.tap(kBody);
    driver.tap(kMachineAt);
    EXPECT_EQ(reachedBelow, 2);
    EXPECT_TRUE(heard.empty());
    driver.tap(kButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(SodaMachineTest, ANamePictureMakesItsAreaTappable)
{
    machine->initWithName("content/common/button/btn_next.png");
    ASSERT_EQ(machine->getContentSize(), Size(100.0f, 100.0f));
    // The name picture is centred on the machine's origin.
    driver.tap(kMachineAt + Vec2(40.0f, -40.0f));
    EXPECT_EQ(heard, std::vector<std::string>{"tapped"});
    // The machine does not swallow what it claims.
    EXPECT_EQ(reachedBelow, 1);
    driver.tap(kMachineAt + Vec2(60.0f, 0.0f));
    // Begun inside, released outside: no tap.
    driver.drag({kMachineAt, kMachineAt + Vec2(80.0f, 0.0f)});
    EXPECT_EQ(heard.size(), 1u);
    machine->initWithName("");
    EXPECT_EQ(machine->getContentSize(), Size(100.0f, 100.0f));
}

TEST_F(SodaMachineTest, TheValveIsNearTheBottomOfTheFrontPicture)
{
    // The front picture (220 x 360) is centred at (106, 100); the valve is (110, 25) in it.
    EXPECT_EQ(machine->getMaterialValveWorldPoint(), kMachineAt + Vec2(106.0f, -55.0f));
}

TEST(AlumnAdapter, QueriesAnswerEmptyValuesAndActionsCallNothingBack)
{
    bool called = false;
    const AlumnAdapter::SavedCallback callback = [&](bool) { called = true; };
    AlumnAdapter::saveToAlumn(nullptr, callback);
    AlumnAdapter::saveToFav(nullptr, callback);
    AlumnAdapter::saveToFav("name", nullptr, callback);
    EXPECT_FALSE(called);
    for (int id : {-1, 0, 7}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AlumnAdapter::getFavImagePathByID(id), "");
        EXPECT_EQ(AlumnAdapter::getFavDataPathByID(id), "");
        EXPECT_EQ(AlumnAdapter::getFavNameByID(id), "");
        EXPECT_EQ(AlumnAdapter::getFavIconNameByID(id), "");
        EXPECT_EQ(AlumnAdapter::getFavIconByID(id), nullptr);
        EXPECT_EQ(AlumnAdapter::getFavImageByID(id), nullptr);
    }
    EXPECT_EQ(AlumnAdapter::getFavCount(), 0);
}

}  // namespace
