// The JSON reader: a table of well-formed texts with the Value each gives, a table of malformed
// ones that must each give null and one log line with the place of the fault, and a file read.
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/TempFolder.h"

using engine::TempFolder;

using engine::parseJson;
using engine::readJsonFile;
using engine::ScopedLogCapture;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

TEST(Json, ReadsWellFormedText)
{
    struct Case {
        std::string text;
        Value expected;
    };
    const Case cases[] = {
        {"0", Value(0)},
        {"-0", Value(0)},
        {"42", Value(42)},
        {"-2147483648", Value(INT_MIN)},
        {"2147483648", Value(2147483648.0)},
        {"1.0", Value(1.0)},
        {"-0.5", Value(-0.5)},
        {"1e2", Value(100.0)},
        {"2.5E-3", Value(0.0025)},
        // Too small for a double reads as zero, with or without an exponent.
        {"[1e-400, -12.5e-400, 0.0e-30]", Value(ValueVector{Value(0.0), Value(-0.0), Value(0.0)})},
        {"0." + std::string(400, '0') + "1", Value(0.0)},
        // Rounded correctly where a quick scaling of the digits is one bit off.
        {"234.45853463659930", Value(234.45853463659930)},
        {"true", Value(true)},
        {"false", Value(false)},
        {"null", Value()},
        {"\"\"", Value("")},
        {R"("a\"b\\c\/d\b\f\n\r\t")", Value("a\"b\\c/d\b\f\n\r\t")},
        {R"("\u0041\u00e9\u20AC")", Value("A\xC3\xA9\xE2\x82\xAC")},
        {R"("\ud83d\ude00")", Value("\xF0\x9F\x98\x80")},
        {"\"gr\xC3\xBCn\"", Value("gr\xC3\xBCn")},
        {" \t\r\n[ ] ", Value(ValueVector{})},
        {"{}", Value(ValueMap{})},
        {"\xEF\xBB\xBF{\"a\":1}", Value(ValueMap{{"a", Value(1)}})},
        {R"({"a":1,"a":2})", Value(ValueMap{{"a", Value(2)}})},
        {R"([1, "two", [3.5, null], {"k": false}])",
         Value(ValueVector{Value(1), Value("two"), Value(ValueVector{Value(3.5), Value()}),
                           Value(ValueMap{{"k", Value(false)}})})},
        {R"({"name": "NewAnimation", "fps": 60, "bones": [{"name": "body", "parent": "", "x": -1.5,
             "displays": ["a.png"]}]})",
         Value(ValueMap{
             {"name", Value("NewAnimation")},
             {"fps", Value(60)},
             {"bones", Value(ValueVector{Value(ValueMap{{"name", Value("body")},
                                                        {"parent", Value("")},
                                                        {"x", Value(-1.5)},
                                                        {"displays", Value(ValueVector{Value("a.png")})}})})}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedLogCapture log;
        EXPECT_EQ(parseJson(c.text), c.expected);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(Json, MalformedTextGivesNullAndOneLogLineWithThePosition)
{
    struct Case {
        std::string text;
        const char* position;
    };
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"   ", "line 1, column 4"},
        {"[1, 2", "line 1, column 6"},
        {"[1, 2,]", "line 1, column 7"},
        {"{\"a\" 1}", "line 1, column 6"},
        {"{\"a\": 1,}", "line 1, column 9"},
        {"{a: 1}", "line 1, column 2"},
        {"{\n  \"a\": tru\n}", "line 2, column 8"},
        {"[01]", "line 1, column 3"},
        {"[1.]", "line 1, column 4"},
        {"[.5]", "line 1, column 2"},
        {"[-]", "line 1, column 3"},
        {"[1e]", "line 1, column 4"},
        {"[+1]", "line 1, column 2"},
        {"NaN", "line 1, column 1"},
        {"\"abc", "line 1, column 5"},
        {"\"a\tb\"", "line 1, column 3"},
        {R"("\x")", "line 1, column 3"},
        {R"("\u12G4")", "line 1, column 6"},
        {R"("\ud83d")", "line 1, column 2"},
        {R"("\ud83d\u12G4")", "line 1, column 12"},
        // A lone low half is found once the whole string is read: the fault is placed at the
        // string's closing quote.
        {R"("\ude00")", "line 1, column 8"},
        {R"({"\udc00": 1})", "line 1, column 9"},
        // Beyond a double's range is refused, not read as infinity: an infinite coordinate would
        // turn every transform it reaches into NaN.
        {"1e400", "line 1, column 1"},
        {"[0, -2e308]", "line 1, column 5"},
        // A NUL byte is neither the end of the text nor part of a string.
        {std::string("1\0", 2), "line 1, column 2"},
        {std::string("\"a\0b\"", 5), "line 1, column 3"},
        {"1 2", "line 1, column 3"},
        {"{} x", "line 1, column 4"},
        {std::string(300, '[') + std::string(300, ']'), "line 1, column 257"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedLogCapture log;
        EXPECT_TRUE(parseJson(c.text, "anim.json").isNull());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("json: malformed anim.json at ", 0), 0u) << log.lines()[0];
        EXPECT_TRUE(log.contains(c.position)) << log.lines()[0];
    }
}

TEST(Json, ReadsFilesThroughTheSearchPaths)
{
    TempFolder folder;
    folder.write("loading/a.ExportJson", R"({"fps": 60})");
    // Put in front so that this folder is searched before the regular asset folders.
    engine::FileUtils::getInstance()->addSearchPath(folder.path(), true);
    EXPECT_EQ(readJsonFile("loading/a.ExportJson"), Value(ValueMap{{"fps", Value(60)}}));
    // The search paths are shared by the whole process; without this, later tests would go on
    // looking in this folder.
    engine::FileUtils::getInstance()->resetSearchPaths();

    ScopedLogCapture log;
    EXPECT_TRUE(readJsonFile("loading/none.ExportJson").isNull());
    // The whole log is compared, so a missing file is not reported as malformed as well.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"json: missing loading/none.ExportJson"});
}

}  // namespace
