// Splitting only ever matches the pattern inside the text itself: a match that would reach past
// the end of the text cannot swallow the text's tail.
#include "StringHelp.h"

std::vector<std::string> StringHelp::split(std::string str, std::string pattern)
{
    if (pattern.empty()) return {str};

    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t p = str.find(pattern); p != std::string::npos; p = str.find(pattern, start)) {
        fields.push_back(str.substr(start, p - start));
        start = p + pattern.size();
    }
    fields.push_back(str.substr(start));
    return fields;
}
