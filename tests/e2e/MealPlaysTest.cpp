// Whole meals through the real host. The long one: four foods of mixed kinds, every decoration
// category, eating to the end and again, drinking, the album copy and the e-mail, and Next to the
// next meal. The short one: the share screen's Back key and Home, starting over at Home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayRun.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSmallScreen = {"--size", "568x320", "--seed", "1", "--out", "out"};

TEST(MealPlays, FourFoodsDecoratedEatenSavedMailedAndNextMeal)
{
    PlayRun run = runPlay(playScript("meal"), kSmallScreen);
    expectPlay(
        run, 0,
        {"LoadingScene", "HomeScene", "PackageLoadingScene",
         // the skewer, with the grill intro
         "ChoosePackageScene", "StickFoodScene", "RoastStickScene", "PackageLoadingScene",
         // the marinated meat
         "ChoosePackageScene", "ChooseBarbecueTypeScene", "SaltMeatScene", "RoastMeatScene", "PackageLoadingScene",
         // the sausage
         "ChoosePackageScene", "ChooseBarbecueTypeScene", "RoastMeatScene", "PackageLoadingScene",
         // the second skewer, straight on to decoration
         "ChoosePackageScene", "StickFoodScene", "RoastStickScene", "DecorateScene", "ShareScene",
         // Next: the next meal
         "PackageLoadingScene", "ChoosePackageScene"});

    // Eaten to the end: the plate is nearly bare (the again button stands on it); eating again
    // brings the whole plate back.
    const fs::path out = run.outFolder();
    EXPECT_GT(differingShare(out / "share.png", out / "eaten.png"), 0.10);
    EXPECT_LT(differingShare(out / "share.png", out / "again.png"), 0.04);

    // The album copy: one JPEG in the pictures folder's "BBQ" folder, the whole screen in points.
    std::vector<fs::path> album = run.albumPictures();
    ASSERT_EQ(album.size(), 1u);
    EXPECT_EQ(album[0].extension(), ".jpg");
    EXPECT_EQ(pictureFormat(album[0]), "JPG");
    EXPECT_TRUE(decodesAsPicture(album[0], 1136, 640));
    EXPECT_TRUE(run.saidLine("desktop: gallery refresh for " + album[0].string()));

    // The e-mail: the exact texts and the screenshot, which exists and is a picture.
    const fs::path screenshot = run.folder / "pictures" / "shotscreen.png";
    EXPECT_EQ(run.mailArguments(),
              (std::vector<std::string>{"--utf8", "--subject", "BBQ", "--body",
                                        "Check out the BBQ I just made!  Download the app from the link below and see "
                                        "if you can make a better one!",
                                        "--attach", screenshot.string()}));
    EXPECT_EQ(pictureFormat(screenshot), "PNG");
}

TEST(MealPlays, ShareBackReturnsToDecorationAndHomeStartsOver)
{
    PlayRun run = runPlay(playScript("start-over"), kSmallScreen);
    expectPlay(run, 0,
               {"LoadingScene", "HomeScene", "PackageLoadingScene", "ChoosePackageScene", "ChooseBarbecueTypeScene",
                "RoastMeatScene", "DecorateScene", "ShareScene", "DecorateScene", "ShareScene", "HomeScene"});
    EXPECT_TRUE(run.albumPictures().empty());
    EXPECT_TRUE(run.mailArguments().empty()) << "nothing was mailed";
}

}  // namespace
