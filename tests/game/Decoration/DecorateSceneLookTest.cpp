// The decoration scene as drawn on a 3:2 screen and a wide one: plates of one, two and four foods,
// every category's list open, and a decorated plate with the movable decorations' frames showing.
// Each frame is written to <build>/test-output/decorate-*.png for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SceneLook.h"
#include "DecorateSceneDriving.h"
#include "FillMaterialModel.h"
#include "engine/testing/FakeRandom.h"

using namespace engine;

namespace {

const std::vector<FoodData> kOneFood = {barbecue("0,3")};
const std::vector<FoodData> kTwoFoods = {skewer({"0,1", "1,2", "2,3", "3,4"}), barbecue("1,4")};
const std::vector<FoodData> kFourFoods = {barbecue("0,1"), skewer({"0,2", "1,5", "0,7"}), barbecue("1,6"),
                                          skewer({"2,1", "3,2", "1,8", "2,9"})};

class DecorateSceneLookTest : public DecorateSceneDriving<GameSceneLookTest>,
                              public ::testing::WithParamInterface<Size> {
protected:
    DecorateSceneLookTest() : DecorateSceneDriving<GameSceneLookTest>(GetParam()) {}
    std::string name(const std::string& what) const
    {
        return "decorate-" + what + (GetParam().width > 960.0f ? "-wide" : "");
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, DecorateSceneLookTest, ::testing::Values(Size(960, 640), Size(1136, 640)),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return info.param.width > 960.0f ? std::string("Wide") : std::string("ThreeByTwo");
                         });

TEST_P(DecorateSceneLookTest, Plates)
{
    GameDataManager::getInstance()->finishedFoods = kTwoFoods;
    runGameScene<DecorateScene>();
    driver.advance(0.3f);
    saveFrame(name("entering"));

    const std::pair<const char*, const std::vector<FoodData>*> plates[] = {
        {"one-food", &kOneFood}, {"two-foods", &kTwoFoods}, {"four-foods", &kFourFoods}};
    for (const auto& [what, foods] : plates) {
        start(*foods);
        saveFrame(name(what));
    }
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

TEST_P(DecorateSceneLookTest, EachCategorysList)
{
    DecorateScene* scene = start(kTwoFoods);
    for (const DecorateTypeConfigData& record : scene->getTypeBar()->getRecords()) {
        tapCategory(scene, record.decTypeName);
        driver.advance(1.1f);
        ASSERT_NE(scene->getItemList(), nullptr);
        saveFrame(name("list-" + record.decTypeName));
    }
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

TEST_P(DecorateSceneLookTest, DecoratedPlate)
{
    DecorateScene* scene = start(kFourFoods);
    struct Item {
        const char* type;
        int number;
        std::vector<uint32_t> random;  // x = 300 + 10 a, y = 200 + 10 b (design points)
    };
    auto placeAll = [&](std::initializer_list<Item> items) {
        for (const Item& item : items) {
            FakeRandom random(item.random.empty() ? std::vector<uint32_t>{0} : item.random);
            place(scene, item.type, item.number);
        }
    };
    placeAll({{"bg", 1, {}},
              {"plate", 2, {}},
              {"drink", 3, {49, 15}},
              {"drink", 6, {42, 21}},
              {"sauce", 2, {43, 2}},
              {"salad", 1, {35, 5}},
              {"cutlery", 3, {2, 16}},
              {"dessert", 2, {10, 36}}});
    driver.advance(2.0f);
    // The last two still show their frames, and their sparkles are under way.
    placeAll({{"fruit", 5, {26, 2}}, {"flag", 2, {18, 29}}});
    // The list goes back under the bar, so the whole plate shows.
    scene->onTypeCallback(0, DecorateTypeConfigData(), false);
    driver.advance(0.6f);
    EXPECT_EQ(scene->getItemList(), nullptr);
    std::vector<FillMaterialModel*> models = findAll<FillMaterialModel>(scene);
    ASSERT_EQ(models.size(), 3u);
    EXPECT_FALSE(models[0]->isTipsFrameVisible());
    EXPECT_TRUE(models[1]->isTipsFrameVisible());
    EXPECT_TRUE(models[2]->isTipsFrameVisible());
    saveFrame(name("decorated"));
    driver.advance(2.0f);
    saveFrame(name("decorated-settled"));
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

}  // namespace
