#include "StringHelp.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    std::string text;
    std::string pattern;
    std::vector<std::string> fields;
};

TEST(StringHelp, SplitCutsAtEveryOccurrenceKeepingEmptyFields)
{
    const SplitCase table[] = {
        SplitCase{"3,7", ",", {"3", "7"}}, SplitCase{"a,,b", ",", {"a", "", "b"}}, SplitCase{"a,", ",", {"a", ""}},
        SplitCase{"", ",", {""}}, SplitCase{"abc", ",", {"abc"}}, SplitCase{",", ",", {"", ""}},
        SplitCase{"file.plist", ".", {"file", "plist"}},
        // A pattern of several characters matches only inside the text.
        SplitCase{"xb", "bb", {"xb"}}, SplitCase{"abbcbb", "bb", {"a", "c", ""}}, SplitCase{"aaa", "aa", {"", "a"}},
        // An empty pattern never advances: the text comes back whole.
        SplitCase{"a,b", "", {"a,b"}}};
    for (const SplitCase& c : table) {
        SCOPED_TRACE("'" + c.text + "' at '" + c.pattern + "'");
        EXPECT_EQ(StringHelp::split(c.text, c.pattern), c.fields);
    }
}

}  // namespace
