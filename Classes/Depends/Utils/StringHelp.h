// The game's one string splitter: food item codes are cut at their comma, file names at their dot.
#pragma once

#include <string>
#include <vector>

class StringHelp {
public:
    // The text cut at every occurrence of `pattern`, found left to right without overlap; every
    // field is kept, empty ones included, so "a,,b" gives three fields and "" one empty field.
    // An empty pattern gives the text whole.
    static std::vector<std::string> split(std::string str, std::string pattern);
};
