// The Back-key paths through the real host: the quit question on Home answered no and yes (the
// game ends itself with status 0), and the leave-page question on a cooking scene answered no and
// yes.
#include <gtest/gtest.h>

#include "PlayRun.h"

namespace {

TEST(BackKeyPlays, QuitQuestionAnsweredNoKeepsTheGame)
{
    PlayRun run = runPlay(playScript("quit-no"));
    expectPlay(run, 0, {"LoadingScene", "HomeScene", "PackageLoadingScene"});
    EXPECT_FALSE(run.saidLine("analytics: session ended"));
}

TEST(BackKeyPlays, QuitQuestionAnsweredYesEndsTheGame)
{
    PlayRun run = runPlay(playScript("quit-yes"));
    expectPlay(run, 0, {"LoadingScene", "HomeScene"});
    EXPECT_TRUE(run.saidLine("analytics: session ended"));
}

TEST(BackKeyPlays, LeavePageAnsweredNoStaysAndYesGoesHome)
{
    PlayRun run = runPlay(playScript("leave-page"), {"--size", "568x320", "--seed", "1", "--out", "out"});
    expectPlay(
        run, 0,
        {"LoadingScene", "HomeScene", "PackageLoadingScene", "ChoosePackageScene", "StickFoodScene", "HomeScene"});
    EXPECT_TRUE(decodesAsPicture(run.outFolder() / "kept.png", 568, 320));
}

}  // namespace
