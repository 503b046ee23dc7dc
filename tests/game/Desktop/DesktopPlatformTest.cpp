// The desktop platform objects: where pictures go, the mail handler started with the subject,
// body and picture as plain arguments (shell syntax in them stays text) and a handler that fails
// logged in a line of ours, and ads that fail at once so the ad-loading screen is over in a few
// frames.
#include "DesktopPlatform.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../codebase/AdsTestSupport.h"
#include "AdsLoadingScene.h"
#include "Analytics.h"
#include "DesktopTestSupport.h"
#include "FileUtility.h"
#include "LumoSystemFunction.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// Each test drives the game's own classes (FileUtility, LumoSystemFunction, Analytics, AdsManager)
// after SetUp has registered the desktop platform, and judges the result from outside: by returned
// paths, log lines, callbacks or a file written by a fake program. The fake programs are shell
// scripts in `bin`, found because the test points PATH there. A test must therefore set its
// environment before the call it checks. A new fixture is built for each test, so variables
// changed through `environment` get their old values back when it is destroyed, after TearDown.
class DesktopPlatformTest : public SceneTest {
protected:
    void SetUp() override { registerDesktopPlatform(); }
    void TearDown() override { restoreAds(); }

    ScopedEnvironment environment;
    TempFolder bin;
    TempFolder home;
};

TEST_F(DesktopPlatformTest, PicturesGoWhereTheDesktopKeepsThem)
{
    environment.set("HOME", home.path());
    // The script expands FAKE_PICTURES when it runs, so one program serves all cases. Echo is
    // built into the shell and the script names /bin/sh in full, so it works with a PATH that
    // holds only `bin`.
    writeProgram(bin, "xdg-user-dir", "echo \"$FAKE_PICTURES\"");
    struct Case {
        const char* name;
        std::optional<std::string> setting;
        std::optional<std::string> xdgUserDir;  // what the fake program answers; none: not installed
        std::optional<std::string> xdgPicturesDir;
        std::string folder;
    };
    // Each row takes away or spoils the source that won before it, which pins the order of
    // precedence. In the third row the program answers the same folder as HOME; that counts as no
    // answer, so XDG_PICTURES_DIR wins.
    const Case cases[] = {
        {"the setting first", "/srv/shots", "/home/me/Bilder", "/env/pictures", "/srv/shots"},
        {"then the user's configured folder", std::nullopt, "/home/me/Bilder", "/env/pictures", "/home/me/Bilder"},
        {"not configured: the program answers home", std::nullopt, home.path(), "/env/pictures", "/env/pictures"},
        {"no program", std::nullopt, std::nullopt, "/env/pictures", "/env/pictures"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, home.path() + "/Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional unsets the variable, so nothing is left over from the row before.
        environment.set("BBQ_PICTURES_DIR", c.setting);
        environment.set("FAKE_PICTURES", c.xdgUserDir);
        // `home` holds no programs, so using it as the whole PATH makes xdg-user-dir impossible to
        // find.
        environment.set("PATH", c.xdgUserDir ? bin.path() : home.path());
        environment.set("XDG_PICTURES_DIR", c.xdgPicturesDir);
        EXPECT_EQ(findDesktopPicturesFolder(), c.folder);
    }
}

TEST_F(DesktopPlatformTest, TheStoragePathExistsSoTheAlbumCanBeWritten)
{
    // The test makes neither Pictures nor Games, so getStoragePath has to create both levels
    // itself.
    environment.set("BBQ_PICTURES_DIR", home.file("Pictures/Games"));
    std::string path = FileUtility::getStoragePath();
    EXPECT_EQ(path, home.file("Pictures/Games"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(driver.log().lines().empty());
}

TEST_F(DesktopPlatformTest, TheMailHandlerGetsTheTextsAsPlainArguments)
{
    std::string out = bin.file("arguments");
    // `bin` comes first so that the fake wins over an installed xdg-email; the system folders stay
    // because the script needs mv.
    environment.set("PATH", bin.path() + ":/usr/bin:/bin");
    environment.set("FAKE_OUT", out);
    // Each argument ends in a NUL because the body contains a line break, which could not serve as
    // a separator. The script writes to a .part file and renames it, so waitForFile, which reads
    // as soon as the path exists, cannot see half the arguments.
    writeProgram(bin, "xdg-email", "printf '%s\\0' \"$@\" > \"$FAKE_OUT.part\" && mv \"$FAKE_OUT.part\" \"$FAKE_OUT\"");

    std::string picture = bin.write("shot $(touch pwned).png", "png");
    const std::string subject = "BBQ; touch \"$HOME/pwned\" `id`";
    const std::string body = "Check it out!  'quoted' $(rm -rf /)\nsecond line";
    LumoSystemFunction().sendEmailAndFilePic(subject, body, picture);

    // Had a shell read the texts, the $(...) and backtick parts would have been replaced and the
    // quotes dropped, so exact equality shows that they were passed on untouched.
    EXPECT_EQ(splitAtNul(waitForFile(out)),
              (std::vector<std::string>{"--utf8", "--subject", subject, "--body", body, "--attach", picture}));
    EXPECT_FALSE(std::filesystem::exists(bin.file("pwned")));

    // A picture that does not exist is left out.
    std::filesystem::remove(out);
    // The first answer had to be removed, or waitForFile would return it at once. Here --attach
    // must be missing together with its path.
    LumoSystemFunction().sendEmailAndFilePic("BBQ", "body", bin.file("missing.png"));
    EXPECT_EQ(splitAtNul(waitForFile(out)), (std::vector<std::string>{"--utf8", "--subject", "BBQ", "--body", "body"}));
}

TEST_F(DesktopPlatformTest, WithoutAMailHandlerTheMailIsALogLine)
{
    // `bin` is still empty at this point, so no handler can be found.
    environment.set("PATH", bin.path());
    LumoSystemFunction().sendEmailAndFilePic("BBQ", "body", "");
    EXPECT_TRUE(driver.log().contains("desktop: no mail handler; e-mail \"BBQ\" not sent"));

    // A handler that finds no mail program to hand the mail to fails after it has started.
    writeProgram(bin, "xdg-email", "echo 'xdg-email: no method available' >&2; exit 3");
    // The whole log is compared below, so the line from the first mail must go.
    driver.log().clear();
    LumoSystemFunction().sendEmailAndFilePic("BBQ", "body", "");
    // The handler is a separate process whose exit is noticed later. Each turn gives it 10 ms of
    // real time and the game one frame; after 500 turns, about 5 seconds, the loop gives up and
    // the comparison below fails.
    for (int i = 0; i < 500 && !driver.log().contains("desktop: xdg-email"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        driver.step();
    }
    // The empty picture path accounts for the first line, and the script's `exit 3` for the status
    // in the second.
    EXPECT_EQ(driver.log().lines(), (std::vector<std::string>{"desktop: no e-mail picture; sending without one",
                                                              "desktop: xdg-email failed with exit status 3"}));
}

TEST_F(DesktopPlatformTest, PagesGalleryAndAnalyticsAreLogLines)
{
    LumoSystemFunction().showMoreGame();
    LumoSystemFunction().showNewsBlast(NEWS_BLAST_DEFAULT);
    LumoSystemFunction().refreshDCIM("/pictures/BBQ/12.jpg");
    Analytics::getInstance()->endSession();
    // Four calls give five lines, since showNewsBlast logs once under "system:" and once under
    // "desktop:". Their order is checked too.
    EXPECT_EQ(
        driver.log().lines(),
        (std::vector<std::string>{"desktop: more games (there is no store on the desktop)",
                                  "system: showNewsBlast asks the platform for its news page",
                                  "desktop: news page (there is no news service on the desktop)",
                                  "desktop: gallery refresh for /pictures/BBQ/12.jpg", "analytics: session ended"}));
}

TEST_F(DesktopPlatformTest, EveryAdFailsAtOnceAndTheLoadingScreenIsOverQuickly)
{
    std::vector<ADS_TYPE> failed;
    AdsManager::getInstance()->failedCallback = [&](const std::string& message, ADS_TYPE type) {
        EXPECT_EQ(message, "no ad network on the desktop");
        failed.push_back(type);
    };
    // The return values differ, false for the interstitial and true for the banner, yet both types
    // must reach failedCallback.
    EXPECT_FALSE(AdsManager::getInstance()->showAds(ADS_INTERSTITIAL));
    EXPECT_TRUE(AdsManager::getInstance()->showAds(ADS_BANNER));
    AdsManager::getInstance()->preloadAllAds();
    driver.step();
    // Preloading adds no entry: only the two showAds calls are reported, in call order.
    EXPECT_EQ(failed, (std::vector<ADS_TYPE>{ADS_INTERSTITIAL, ADS_BANNER}));

    driver.runScene(Scene::create());
    int done = 0;
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(true);
    AdLoadingLayerBase::loadingDoneCallback = [&] { ++done; };
    driver.step(4);
    // Exactly 1 also rules out a second call of the callback within the four frames.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(AdLoadingLayerBase::s_currentInstance, nullptr);
}

}  // namespace
