// The demo that ./play.sh plays without a display: it reaches every scene of a meal and writes one
// frame of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayRun.h"

namespace {

TEST(DemoPlay, WritesAFrameOfEveryScene)
{
    const std::vector<std::string> scenes = {"LoadingScene", "HomeScene", "PackageLoadingScene"};
    PlayRun run = runPlay(playScript("demo"));
    expectPlay(run, 0, scenes);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string frame = (i < 9 ? "0" : "") + std::to_string(i + 1) + "-" + scenes[i] + ".png";
        EXPECT_TRUE(decodesAsPicture(run.outFolder() / frame, 1136, 640)) << frame;
    }
}

}  // namespace
