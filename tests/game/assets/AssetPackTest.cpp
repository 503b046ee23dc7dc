#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(AssetPack, HasTheGameFont)
{
    std::filesystem::path font = std::filesystem::path(BBQ_GENERATED_ASSETS_DIR) / "fonts/SWZ721KR.TTF";
    ASSERT_TRUE(std::filesystem::exists(font));
    EXPECT_GT(std::filesystem::file_size(font), 100000u);
}

}  // namespace
