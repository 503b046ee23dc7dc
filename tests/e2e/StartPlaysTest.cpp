// The plays of the start of the game through the real host: launch to Home, Start to the
// package-loading screen, and how the host reports a script that does not parse or an
// expectation that fails.
#include <gtest/gtest.h>

#include "PlayRun.h"

namespace fs = std::filesystem;

namespace {

TEST(StartPlays, LaunchReachesHome)
{
    PlayRun run = runPlay(playScript("launch"));
    expectPlay(run, 0, {"LoadingScene", "HomeScene"});
    EXPECT_TRUE(run.saidLine("desktop: news page")) << "Home is announced with the news page";
    EXPECT_TRUE(decodesAsPicture(run.outFolder() / "home.png", 1136, 640));
    EXPECT_TRUE(decodesAsPicture(run.outFolder() / "loading.png", 1136, 640));
}

TEST(StartPlays, StartLeadsToThePackageLoadingScreen)
{
    // A 3:2 screen: the same script.
    PlayRun run = runPlay(playScript("start"), {"--size", "960x640", "--out", "out"});
    expectPlay(run, 0, {"LoadingScene", "HomeScene", "PackageLoadingScene"});
    EXPECT_TRUE(decodesAsPicture(run.outFolder() / "package-loading.png", 960, 640));
}

TEST(StartPlays, TheHostReportsScriptFaultsByLine)
{
    struct Case {
        const char* script;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"expect LoadingScene\nwait 1 2\n", 2, "script: 2: unexpected \"2\" at the end of the line"},
        {"expect HomeScene\n\nexpect ShareScene\n", 1,
         "script: 3: expected the scene \"ShareScene\" within 10 s; the running scene is \"HomeScene\""},
        {"expect HomeScene\nback\nwait 0.5\ntap 370 257\nwait 2\nexpect HomeScene\n", 1,
         "script: 5: the game ended before the script's last line had run"},
    };
    for (const Case& c : cases) {
        PlayRun run = runPlay(c.script);
        EXPECT_EQ(run.status, c.status) << c.script;
        EXPECT_TRUE(run.saidLine(c.line)) << c.script;
        EXPECT_EQ(run.faults(), std::vector<std::string>{});
    }
    PlayRun unreadable = runPlay("", {"--script", "no-such.play"});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_TRUE(unreadable.saidLine("script: cannot read no-such.play"));
}

}  // namespace
