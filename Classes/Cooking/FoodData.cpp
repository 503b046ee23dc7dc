// FoodData: parsing food item codes and the record's developer trace.
#include "FoodData.h"

#include "StringHelp.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

bool FoodData::parseCode(const std::string& code, int& first, int& second)
{
    std::vector<std::string> fields = StringHelp::split(code, ",");
    if (fields.size() < 2) return false;
    // Value's integer reading is the leading decimal number, clamped, so no text can overflow.
    first = engine::Value(fields[0]).asInt();
    second = engine::Value(fields[1]).asInt();
    return true;
}

void FoodData::display() const
{
    engine::log("package: %d", package);
    for (const std::string& code : items) {
        int type = 0;
        int index = 0;
        if (!parseCode(code, type, index)) {
            engine::log("food: bad food item code '%s'", code.c_str());
            continue;
        }
        engine::log("type: %d   index: %d", type, index);
    }
}
