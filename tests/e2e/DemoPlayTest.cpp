// The demo that ./play.sh plays without a display: it reaches every scene of a meal and writes one
// frame of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayRun.h"

namespace {

TEST(DemoPlay, WritesAFrameOfEveryScene)
{
    // A small screen keeps the run short; play.sh plays it at the full size.
    PlayRun run = runPlay(playScript("demo"), {"--size", "568x320", "--seed", "1", "--out", "out"});
    expectPlay(run, 0,
               {"LoadingScene", "HomeScene", "PackageLoadingScene", "ChoosePackageScene", "ChooseBarbecueTypeScene",
                "SaltMeatScene", "RoastMeatScene", "PackageLoadingScene", "ChoosePackageScene", "StickFoodScene",
                "RoastStickScene", "DecorateScene", "ShareScene"});
    // Every scene once, in the order it first comes.
    const std::vector<std::string> framed = {
        "LoadingScene",  "HomeScene",      "PackageLoadingScene", "ChoosePackageScene", "ChooseBarbecueTypeScene",
        "SaltMeatScene", "RoastMeatScene", "StickFoodScene",      "RoastStickScene",    "DecorateScene",
        "ShareScene"};
    for (std::size_t i = 0; i < framed.size(); ++i) {
        const std::string frame = (i < 9 ? "0" : "") + std::to_string(i + 1) + "-" + framed[i] + ".png";
        EXPECT_TRUE(decodesAsPicture(run.outFolder() / frame, 568, 320)) << frame;
    }
}

}  // namespace
