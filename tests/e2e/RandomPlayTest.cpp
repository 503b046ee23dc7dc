// The whole game played at random from its launch (see RandomPlay.h): nothing may crash, leak or
// ask for a file the pack lacks, the GPU objects and the process's memory stay bounded, and at
// every checkpoint the fixed way back reaches the home screen within a few seconds.
//
// ctest runs a short play with a fixed seed. Longer ones: tools/stress.sh EVENTS [SEED], or set
// BBQ_STRESS_EVENTS and BBQ_STRESS_SEED for this test. The seed of every run is printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../game/GameSceneTest.h"
#include "AppDelegate.h"
#include "ChooseBarbecueTypeScene.h"
#include "ChoosePackageScene.h"
#include "DecorateScene.h"
#include "FoodData.h"
#include "GameConstants.h"
#include "RandomPlay.h"
#include "RoastMeatScene.h"
#include "RoastStickScene.h"
#include "SaltMeatScene.h"
#include "StickFoodScene.h"
#include "engine/render/GLObjectRegistry.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr std::uint32_t kShortSeed = 20261231;
constexpr long kShortEvents = 1200;
constexpr long kEventsPerCheckpoint = 200;
constexpr float kRecoverySeconds = 15.0f;

long numberFromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// Resident memory in megabytes, from the kernel's view of the process.
long residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

struct Checkpoint {
    long event;
    std::size_t gpuObjects;
    long residentMegabytes;
};

class RandomPlayFixture : public GameSceneTest {
protected:
    // The dialogs open on the running scene, bottom first, by their text.
    std::string describeDialogs()
    {
        std::string text;
        for (Node* child : runningScene()->getChildren()) {
            auto* dialog = dynamic_cast<Dialog*>(child);
            if (dialog && dialog->getContentLabel()) text += "[" + dialog->getContentLabel()->getString() + "]";
        }
        return text.empty() ? "none" : text;
    }
    std::string lastLogLines(std::size_t count)
    {
        const std::vector<std::string>& lines = driver.log().lines();
        std::string text;
        for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
            text += lines[i] + "\n";
        }
        return text;
    }
    // What the way home found where it got stuck.
    std::string stuckReport(RandomPlay& play, const std::string& from, long event, std::uint32_t seed)
    {
        return "stuck in " + play.runningSceneName() + " (from " + from + ") at event " + std::to_string(event) +
               " (seed " + std::to_string(seed) + "), dialogs " + describeDialogs() + ", scenes " +
               std::to_string(director()->getSceneCount()) + ", last lines:\n" + lastLogLines(20);
    }
};

class RandomPlayTest : public RandomPlayFixture {
protected:
    AppDelegate app;
};

TEST_F(RandomPlayTest, ThePlayNeverCrashesOrSticksAndAlwaysFindsItsWayHome)
{
    const auto seed = static_cast<std::uint32_t>(numberFromEnvironment("BBQ_STRESS_SEED", kShortSeed));
    const long events = numberFromEnvironment("BBQ_STRESS_EVENTS", kShortEvents);
    std::cout << "random play: seed " << seed << ", " << events << " events" << std::endl;
    RecordProperty("seed", std::to_string(seed));

    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(stepUntilScene("HomeScene", 10.0f));
    RandomPlay play(driver, seed);
    std::set<std::string> scenes;
    std::vector<Checkpoint> checkpoints;
    double longestRecovery = 0.0;
    for (long event = 1; event <= events; ++event) {
        play.playOneEvent();
        scenes.insert(play.runningSceneName());
        ASSERT_FALSE(director()->hasEnded()) << "the game ended at event " << event << " (seed " << seed << ")";
        if (event % kEventsPerCheckpoint != 0 && event != events) continue;

        const std::string from = play.runningSceneName();
        ASSERT_TRUE(play.recoverToHome(kRecoverySeconds)) << stuckReport(play, from, event, seed);
        longestRecovery = std::max(longestRecovery, play.getLastRecoverySeconds());
        EXPECT_EQ(director()->getSceneCount(), 1u) << "at event " << event;
        ASSERT_EQ(missingAssetLines(), std::vector<std::string>{}) << "by event " << event << " (seed " << seed << ")";
        driver.log().clear();  // a long run would keep every line otherwise
        TextureCache::getInstance()->removeUnusedTextures();
        checkpoints.push_back({event, GLObjectRegistry::getInstance()->size(), residentMegabytes()});
    }

    std::cout << "random play: the longest way home " << longestRecovery << " s, scenes";
    for (const std::string& scene : scenes) std::cout << " " << scene;
    std::cout << std::endl;
    for (const Checkpoint& c : checkpoints) {
        std::cout << "random play: event " << c.event << ": " << c.gpuObjects << " GPU objects, " << c.residentMegabytes
                  << " MB resident" << std::endl;
    }
    // Back home with the unused textures dropped, what a play left behind must not pile up.
    ASSERT_FALSE(checkpoints.empty());
    const Checkpoint& first = checkpoints.front();
    for (const Checkpoint& c : checkpoints) {
        EXPECT_LE(c.gpuObjects, first.gpuObjects * 2 + 64) << "at event " << c.event << " (seed " << seed << ")";
        EXPECT_LE(c.residentMegabytes, first.residentMegabytes + 1536) << "at event " << c.event;
    }
    EXPECT_GT(scenes.size(), 2u) << "the play went nowhere";
}

// The short run from the launch may not get deep into the play, so each cooking and decoration
// scene is also played at random from its own start, with the play record the scene before it
// leaves, and must find its way home as well.
struct SceneStart {
    const char* name;
    void (*record)(GameDataManager& data);
    Scene* (*scene)();
};

FoodData food(int package, std::vector<std::string> items)
{
    FoodData made;
    made.package = package;
    made.items = std::move(items);
    return made;
}

const SceneStart kSceneStarts[] = {
    {"ChoosePackageScene", [](GameDataManager& data) { data.enteredFromHome = true; }, &ChoosePackageScene::scene},
    {"ChooseBarbecueTypeScene", [](GameDataManager& data) { data.packageIndex = PACKAGE_BBQ; },
     &ChooseBarbecueTypeScene::scene},
    {"StickFoodScene", [](GameDataManager& data) { data.packageIndex = PACKAGE_SKEWER; }, &StickFoodScene::scene},
    {"SaltMeatScene",
     [](GameDataManager& data) {
         data.packageIndex = PACKAGE_BBQ;
         data.bbqType = BBQ_MARINADE;
         data.bbqIndex = 3;
         data.finishedFoods = {food(PACKAGE_BBQ, {"0,3"})};
     },
     &SaltMeatScene::scene},
    {"RoastMeatScene",
     [](GameDataManager& data) {
         data.packageIndex = PACKAGE_BBQ;
         data.bbqType = BBQ_SAUSAGE;
         data.bbqIndex = 4;
         data.finishedFoods = {food(PACKAGE_BBQ, {"1,4"})};
     },
     &RoastMeatScene::scene},
    {"RoastStickScene",
     [](GameDataManager& data) {
         data.packageIndex = PACKAGE_SKEWER;
         data.stickItems = {"0,3", "2,7", "1,1"};
         data.finishedFoods = {food(PACKAGE_SKEWER, data.stickItems)};
     },
     &RoastStickScene::scene},
    {"DecorateScene",
     [](GameDataManager& data) {
         data.finishedFoods = {food(PACKAGE_SKEWER, {"0,1", "1,2", "2,3"}), food(PACKAGE_BBQ, {"1,4"}),
                               food(PACKAGE_BBQ, {"0,6"})};
     },
     &DecorateScene::scene},
};

class SceneRandomPlayTest : public RandomPlayFixture, public ::testing::WithParamInterface<SceneStart> {};

TEST_P(SceneRandomPlayTest, PlayedAtRandomFromItsStartTheSceneFindsItsWayHome)
{
    const SceneStart& start = GetParam();
    const auto seed = static_cast<std::uint32_t>(numberFromEnvironment("BBQ_STRESS_SEED", kShortSeed)) +
                      std::string(start.name).size();
    const long events = numberFromEnvironment("BBQ_STRESS_SCENE_EVENTS", 400);
    std::cout << "random play of " << start.name << ": seed " << seed << ", " << events << " events" << std::endl;
    start.record(*GameDataManager::getInstance());
    runScene(start.scene());
    ASSERT_EQ(runningSceneName(), start.name);
    RandomPlay play(driver, seed);
    std::set<std::string> scenes;
    auto startAgain = [&] {
        *GameDataManager::getInstance() = GameDataManager();
        start.record(*GameDataManager::getInstance());
        director()->replaceScene(start.scene());
        driver.step(2);
    };
    int restarts = 0;
    double longestRecovery = 0.0;
    for (long event = 1; event <= events; ++event) {
        play.playOneEvent();
        scenes.insert(play.runningSceneName());
        ASSERT_FALSE(director()->hasEnded()) << "the game ended at event " << event;
        // A play that has left this scene's path for a new play starts over here.
        const std::string now = play.runningSceneName();
        if (!director()->isInTransition() && (now == "HomeScene" || now == "PackageLoadingScene")) {
            startAgain();
            ++restarts;
        }
        if (event % kEventsPerCheckpoint != 0 && event != events) continue;
        // A change under way may be a new play setting out: it starts over here as well.
        stepUntil([&] { return !director()->isInTransition(); }, 2.0f);
        if (play.runningSceneName() == "PackageLoadingScene") startAgain();
        const std::string from = play.runningSceneName();
        ASSERT_TRUE(play.recoverToHome(kRecoverySeconds)) << stuckReport(play, from, event, seed);
        longestRecovery = std::max(longestRecovery, play.getLastRecoverySeconds());
        ASSERT_EQ(missingAssetLines(), std::vector<std::string>{}) << "by event " << event;
        driver.log().clear();
        startAgain();
    }
    std::cout << "random play of " << start.name << ": " << restarts << " new plays, the longest way home "
              << longestRecovery << " s, scenes";
    for (const std::string& scene : scenes) std::cout << " " << scene;
    std::cout << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneRandomPlayTest, ::testing::ValuesIn(kSceneStarts),
                         [](const ::testing::TestParamInfo<SceneStart>& info) { return std::string(info.param.name); });

}  // namespace
