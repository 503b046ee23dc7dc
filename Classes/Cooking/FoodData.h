// One finished food of a play: the package it came from and its food item codes. A food item code
// is two decimal numbers joined by a comma, "category,item": for a skewer piece the category indexes
// gFoodTypeNames, for barbecue meat the kind indexes gBBQMeatTypeNames.
#pragma once

#include <string>
#include <vector>

#include "GameConstants.h"

class FoodData {
public:
    // PACKAGE_SKEWER or PACKAGE_BBQ; every writer sets it before storing the record.
    int package = PACKAGE_SKEWER;
    // A skewer: one code per piece, first threaded first. Barbecue meat: exactly one code.
    std::vector<std::string> items;

    // Developer trace to the engine log: "package: %d", then "type: %d   index: %d" per code.
    void display() const;

    // Reads a code's first two fields as integers (leading blanks skipped, an optional sign, digits
    // up to the first other character; fields after the second are ignored). False when the code
    // has no second field.
    static bool parseCode(const std::string& code, int& first, int& second);
};
