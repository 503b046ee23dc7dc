// The Back-key paths through the real host: the quit question on Home answered no and yes (the
// game ends itself with status 0).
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

}  // namespace
