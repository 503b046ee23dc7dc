// FoodPictures: one place for the food picture scheme, so the list, marinating, grill and plate
// code all name the same files.
#include "FoodPictures.h"

#include <iterator>

#include "GameConstants.h"

namespace {

// folder + kind + "/" + kind + item + "_" + number + ".png"
std::string piecePicture(const char* folder, const char* kind, int item, int number)
{
    // A kind outside its name table arrives here as null, and building a std::string from null is
    // undefined, so this test has to come first.
    if (!kind) return "";
    std::string kindName(kind);
    // For "meat", item 3, number 1 in the skewer folder this gives
    // "content/make/skewer/meat/meat3_1.png".
    return folder + kindName + "/" + kindName + std::to_string(item) + "_" + std::to_string(number) + ".png";
}

}  // namespace

const char* FoodPictures::foodTypeName(int category)
{
    // The size is cast to int so that a negative category compares as negative instead of wrapping
    // to a huge unsigned value.
    if (category < 0 || category >= static_cast<int>(std::size(gFoodTypeNames))) return nullptr;
    return gFoodTypeNames[category];
}

const char* FoodPictures::bbqMeatTypeName(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(gBBQMeatTypeNames))) return nullptr;
    return gBBQMeatTypeNames[kind];
}

std::string FoodPictures::stick()
{
    return std::string(kSkewerFolder) + "stick.png";
}

std::string FoodPictures::skewerIcon(int category, int item)
{
    const char* kind = foodTypeName(category);
    if (!kind) return "";
    // List icons lie directly in the skewer folder, without the per-kind subfolder that
    // piecePicture adds.
    return kSkewerFolder + std::string(kind) + std::to_string(item) + "_0.png";
}

std::string FoodPictures::skewerPiece(int category, int item, FoodStage stage)
{
    return piecePicture(kSkewerFolder, foodTypeName(category), item, stage + 1);
}

std::string FoodPictures::bbqListPicture(int kind, int item)
{
    const char* name = bbqMeatTypeName(kind);
    if (!name) return "";
    return kBBQFolder + std::string(name) + std::to_string(item) + ".png";
}

std::string FoodPictures::bbqMeat(int kind, int item, FoodStage stage)
{
    // Raw marinade gives 0 + 2 = 2 and burnt marinade 3 + 2 = 5, while raw sausage gives 1 and
    // burnt sausage 4.
    return piecePicture(kBBQFolder, bbqMeatTypeName(kind), item, stage + (kind == BBQ_MARINADE ? 2 : 1));
}

std::string FoodPictures::marinatingMeat(int item, bool marinated)
{
    return piecePicture(kBBQFolder, bbqMeatTypeName(BBQ_MARINADE), item, marinated ? 1 : 0);
}
