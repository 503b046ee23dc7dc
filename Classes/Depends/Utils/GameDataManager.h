// The record of the current play: the choices one scene makes and a later scene needs. It lives for
// the whole run and is never saved; scenes read and write the fields directly.
#pragma once

#include <string>
#include <vector>

#include "FoodData.h"
#include "SingleTon.h"

class GameDataManager : public SingleTon<GameDataManager> {
public:
    // Barbecue meat kind (BBQ_MARINADE, BBQ_SAUSAGE) and item number of the last choice.
    int bbqType = BBQ_MARINADE;
    int bbqIndex = 0;
    // Food item codes of the skewer being built, in stick order.
    std::vector<std::string> stickItems;
    // The foods cooked in this play, in the order they were recorded.
    std::vector<FoodData> finishedFoods;
    // PACKAGE_SKEWER or PACKAGE_BBQ; copied into each new FoodData.
    int packageIndex = PACKAGE_SKEWER;
    // Set by the home screen's start, cleared by the package screen once it has read it.
    bool enteredFromHome = false;

    // Called once by the loading screen; its only effect is that the record exists from then on.
    void setup() {}
};
