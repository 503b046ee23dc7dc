// Food item codes, the food record's trace and the food picture scheme.
#include "FoodData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodPictures.h"
#include "engine/base/Log.h"

namespace {

// A code needs a comma to parse, so "5" and the empty string fail, while "3," passes with 0 for
// its empty second field. Each field is read as far as its digits go: "1x,4y" gives 1 and 4, a
// leading space is skipped, a sign is kept, and a value too large for an int stops at 2147483647.
TEST(FoodData, ParseCodeReadsTheFirstTwoFields)
{
    struct Case {
        const char* code;
        bool ok;
        int first, second;
    };
    const Case table[] = {
        {"2,7", true, 2, 7},   {"0,0", true, 0, 0}, {"2,7,1", true, 2, 7}, {" 3, 9", true, 3, 9},
        {"1x,4y", true, 1, 4}, {"3,", true, 3, 0},  {"-1,2", true, -1, 2}, {"99999999999,1", true, 2147483647, 1},
        {"5", false, 0, 0},    {"", false, 0, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.code);
        int first = 0;
        int second = 0;
        EXPECT_EQ(FoodData::parseCode(c.code, first, second), c.ok);
        // The outputs of a failed parse are left unchecked, so callers have to go by the return
        // value.
        if (!c.ok) continue;
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST(FoodData, DisplayLogsThePackageAndEveryCode)
{
    FoodData food;
    food.package = PACKAGE_SKEWER;
    food.items = {"0,3", "2,7,1", "5", "3,9"};
    engine::ScopedLogCapture log;
    food.display();
    // The bad code "5" costs one log line in its own place and does not stop the loop, so "3,9" is
    // still listed after it. The third field of "2,7,1" is not shown.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"package: 0", "type: 0   index: 3", "type: 2   index: 7",
                                                     "food: bad food item code '5'", "type: 3   index: 9"}));

    // The copy is taken before the original is emptied; a shared list would leave it with 0 items
    // instead of 4.
    FoodData copy = food;
    food.items.clear();
    EXPECT_EQ(copy.items.size(), 4u) << "records are values";
}

TEST(FoodPictures, NamesFollowTheSchemeForEveryStage)
{
    struct Case {
        std::string built;
        const char* expected;
    };
    // Skewer pieces number their pictures one above the stage, so raw meat 3 ends in _1 and burnt
    // in _4, while _0 is the icon. For marinated meat _0 and _1 are the two marinating pictures,
    // which is why its grill pictures begin at _2.
    const Case table[] = {
        {FoodPictures::stick(), "content/make/skewer/stick.png"},
        {FoodPictures::skewerIcon(1, 4), "content/make/skewer/vegetable4_0.png"},
        {FoodPictures::skewerPiece(0, 3, STAGE_RAW), "content/make/skewer/meat/meat3_1.png"},
        {FoodPictures::skewerPiece(0, 3, STAGE_DONE), "content/make/skewer/meat/meat3_3.png"},
        {FoodPictures::skewerPiece(3, 9, STAGE_BURNT), "content/make/skewer/other/other9_4.png"},
        {FoodPictures::bbqListPicture(BBQ_SAUSAGE, 4), "content/make/bbq/sausage4.png"},
        {FoodPictures::marinatingMeat(2, false), "content/make/bbq/marinade/marinade2_0.png"},
        {FoodPictures::marinatingMeat(2, true), "content/make/bbq/marinade/marinade2_1.png"},
        // Marinated meat numbers its grill pictures two above the stage, sausage one above.
        {FoodPictures::bbqMeat(BBQ_MARINADE, 0, STAGE_RAW), "content/make/bbq/marinade/marinade0_2.png"},
        {FoodPictures::bbqMeat(BBQ_MARINADE, 0, STAGE_BURNT), "content/make/bbq/marinade/marinade0_5.png"},
        {FoodPictures::bbqMeat(BBQ_SAUSAGE, 5, STAGE_HALF_DONE), "content/make/bbq/sausage/sausage5_2.png"},
        {FoodPictures::bbqMeat(BBQ_SAUSAGE, 5, STAGE_DONE), "content/make/bbq/sausage/sausage5_3.png"},
        // Outside the name tables there is no picture.
        {FoodPictures::skewerPiece(4, 0, STAGE_RAW), ""},
        {FoodPictures::skewerIcon(-1, 0), ""},
        {FoodPictures::bbqMeat(2, 0, STAGE_DONE), ""},
        {FoodPictures::bbqListPicture(-1, 0), ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.built, c.expected);
    }
}

}  // namespace
