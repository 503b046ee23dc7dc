// Constants shared by the shell, cooking and decoration code: the game's font, the kind names that
// food item codes index (and that name the food pictures), the packages and the barbecue kinds.
#pragma once

inline constexpr const char* gFontName = "fonts/SWZ721KR.TTF";

// Indexed by the first number of a skewer piece's code.
inline constexpr const char* gFoodTypeNames[] = {"meat", "vegetable", "seafood", "other"};
// Indexed by the first number of a barbecue meat's code (GameDataManager::bbqType).
inline constexpr const char* gBBQMeatTypeNames[] = {"marinade", "sausage"};

// FoodData::package and GameDataManager::packageIndex.
inline constexpr int PACKAGE_SKEWER = 0;
inline constexpr int PACKAGE_BBQ = 1;

// GameDataManager::bbqType.
inline constexpr int BBQ_MARINADE = 0;
inline constexpr int BBQ_SAUSAGE = 1;
