// Every cooking path through the real host, its scenes in order: the skewer (threading, then the
// skewer grill), the marinade (the barbecue choice, marinating, the meat grill) and the sausage
// (the barbecue choice straight to the meat grill), each on to the decoration scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlayRun.h"

namespace {

struct CookingPath {
    const char* play;
    std::vector<std::string> cooking;  // the scenes between the package choice and decoration
    std::vector<std::string> shots;
};

// Test names and failures show the play's name.
void PrintTo(const CookingPath& path, std::ostream* out)
{
    *out << path.play;
}

class CookingPlays : public ::testing::TestWithParam<CookingPath> {};

TEST_P(CookingPlays, ReachDecorationThroughTheirScenesInOrder)
{
    const CookingPath& path = GetParam();
    PlayRun run = runPlay(playScript(path.play), {"--size", "568x320", "--seed", "1", "--out", "out"});
    std::vector<std::string> scenes = {"LoadingScene", "HomeScene", "PackageLoadingScene", "ChoosePackageScene"};
    scenes.insert(scenes.end(), path.cooking.begin(), path.cooking.end());
    scenes.push_back("DecorateScene");
    expectPlay(run, 0, scenes);
    for (const std::string& shot : path.shots) {
        EXPECT_TRUE(decodesAsPicture(run.outFolder() / shot, 568, 320)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CookingPlays,
    ::testing::Values(
        CookingPath{"skewer", {"StickFoodScene", "RoastStickScene"}, {"skewer.png", "grilled.png", "decorate.png"}},
        CookingPath{"marinade",
                    {"ChooseBarbecueTypeScene", "SaltMeatScene", "RoastMeatScene"},
                    {"marinated.png", "grilled.png", "decorate.png"}},
        CookingPath{"sausage", {"ChooseBarbecueTypeScene", "RoastMeatScene"}, {"grilled.png", "decorate.png"}}),
    [](const auto& info) { return std::string(info.param.play); });

}  // namespace
