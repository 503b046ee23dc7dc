// The picture names of every food piece at every cooking stage, built from the kind name, the item
// number and a picture number. A kind or category outside its name table gives "" (no picture).
#pragma once

#include <string>

// The grill stages as the grill scenes count them.
enum FoodStage { STAGE_RAW = 0, STAGE_HALF_DONE = 1, STAGE_DONE = 2, STAGE_BURNT = 3 };

class FoodPictures {
public:
    static constexpr const char* kSkewerFolder = "content/make/skewer/";
    static constexpr const char* kBBQFolder = "content/make/bbq/";

    // "content/make/skewer/stick.png"
    static std::string stick();
    // The skewer list icon: "content/make/skewer/meat3_0.png".
    static std::string skewerIcon(int category, int item);
    // A piece on the stick: "content/make/skewer/meat/meat3_<stage + 1>.png".
    static std::string skewerPiece(int category, int item, FoodStage stage);
    // The barbecue list picture: "content/make/bbq/sausage4.png".
    static std::string bbqListPicture(int kind, int item);
    // Meat on the grill: "content/make/bbq/marinade/marinade0_<stage + 2>.png" for marinated meat
    // (its numbers 0 and 1 are the marinating bowl's), "content/make/bbq/sausage/sausage4_<stage + 1>.png".
    static std::string bbqMeat(int kind, int item, FoodStage stage);
    // The marinating bowl's meat: number 0 plain, 1 marinated.
    static std::string marinatingMeat(int item, bool marinated);

    // The name tables' entries, or null outside them.
    static const char* foodTypeName(int category);
    static const char* bbqMeatTypeName(int kind);
};
