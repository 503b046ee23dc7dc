// Property lists through FileUtils: what is written comes back with its types, hand-written files
// in the usual dialects read as expected, and damaged or missing files give an empty result and
// exactly one log line naming the file.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "FileSizeLimit.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/TempFolder.h"

using engine::TempFolder;

using engine::FileUtils;
using engine::ScopedLogCapture;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The header ends with a line feed and the footer starts with one, so a body stands on its own
// line between the plist tags.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
const std::string kFooter = "\n</plist>\n";

std::string plist(const std::string& body)
{
    return kHeader + body + kFooter;
}

// Equality is checked on the whole map, so a value that came back with another type or a nested
// container that lost an entry fails the test. The int limits, 1e-300 and the empty key are the
// edges of what the writer must put into text without loss.
TEST(PropertyList, RoundTripKeepsEveryTypeNested)
{
    TempFolder folder;
    ValueMap sprite{{"frame", Value("{{0,0},{64,32}}")}, {"rotated", Value(false)}};
    ValueMap original{
        {"yes", Value(true)},
        {"no", Value(false)},
        {"count", Value(42)},
        {"negative", Value(-7)},
        {"largest", Value(INT_MAX)},
        {"smallest", Value(INT_MIN)},
        {"ratio", Value(0.1)},
        {"tiny", Value(1e-300)},
        {"text", Value("  <a & 'b' \"c\"> ")},
        {"unicode", Value("gr\xC3\xBCn \xE2\x98\x80")},
        {"empty", Value("")},
        {"", Value("empty key")},
        {"frames", Value(ValueMap{{"a.png", Value(sprite)}, {"b.png", Value(sprite)}})},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{Value(3.5)}), Value(ValueMap{})})},
        {"nothing", Value(ValueVector{})},
    };
    std::string path = folder.file("round.plist");
    // Asserted, because the comparison below means nothing when no file was written.
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(original, path));

    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(path), original);
    // The folder must hold nothing but the target, so a successful write may not leave a working
    // file behind either.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"round.plist"});
}

// A reader turns a carriage return into a line feed and drops text that is only blanks; the
// writer must keep both from happening, in values and in keys alike.
TEST(PropertyList, EveryStringSurvivesARoundTrip)
{
    // The texts cover carriage returns alone and paired, strings made of blanks, outer blanks,
    // markup that looks like an entity or a CDATA end, and control characters that XML 1.0 cannot
    // hold as plain text.
    const std::string texts[] = {
        "a\rb",
        "a\r\nb",
        "\r",
        "line\n",
        " ",
        "\n",
        "\t \t",
        "\r\n \r",
        "\v",
        "\f \v",
        " lead",
        "trail ",
        "&lt; is literal",
        "]]> <![CDATA[ x",
        "tab\there",
        "\x01\x1f control",
    };
    TempFolder folder;
    ValueMap original;
    // The "k " prefix keeps these keys distinct from "list", which is added below, and puts the
    // same awkward characters inside key elements.
    for (const std::string& text : texts) original.emplace("k " + text, Value(text));
    // The iterator range builds one Value from each string, so the texts are also tested as array
    // elements.
    ValueVector list(std::begin(texts), std::end(texts));
    original.emplace("list", Value(list));
    const std::string path = folder.file("strings.plist");
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(original, path));
    const ValueMap read = FileUtils::getInstance()->getValueMapFromFile(path);
    // The texts are looked up one by one before the whole maps are compared, so a failure names
    // the string that was damaged. PrintToString escapes control characters, which would otherwise
    // be invisible in the trace.
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        auto found = read.find("k " + text);
        // This must stop the test, since the next line dereferences the iterator.
        ASSERT_NE(found, read.end());
        EXPECT_EQ(found->second.asString(), text);
    }
    EXPECT_EQ(read, original);
}

// A plist has one element for real numbers and none for null. A float therefore returns as a
// double and a null as the empty string, so the result is compared with a separate expected list
// and not with the original.
TEST(PropertyList, FloatsAndNullsAreWrittenAsTheirNearestPlistType)
{
    TempFolder folder;
    std::string path = folder.file("f.plist");
    ValueVector original{Value(0.1f), Value(), Value(2.5f)};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueVectorToFile(original, path));

    ValueVector read = FileUtils::getInstance()->getValueVectorFromFile(path);
    // Shortest float text: 0.1f comes back as the double 0.1, not 0.100000001490116.
    ValueVector expected{Value(0.1), Value(""), Value(2.5)};
    // 2.5 is exact in both float and double, while 0.1 is not. Only the first element depends on
    // how many digits the writer chooses.
    EXPECT_EQ(read, expected);
}

TEST(PropertyList, ReadsTheUsualDialects)
{
    struct Case {
        const char* name;
        std::string text;
        ValueMap expected;
    };
    // The numeric rows show where the type changes: 4294967296 is 2 to the power 32, too large for
    // an int, so it is read as a double. The 24-digit integer exceeds 64 bits too and becomes the
    // nearest double. A repeated key replaces the earlier value, so 1 followed by 2 gives 2.
    const Case cases[] = {
        {"doctype, blanks and comments",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"x.dtd\">\n<plist version=\"1.0\">\n"
         "  <!-- frames -->\n  <dict>\n    <key>a</key>\n    <integer> 5 </integer>\n  </dict>\n</plist>\n",
         {{"a", Value(5)}}},
        {"bare dict root", "<dict><key>a</key><true/></dict>", {{"a", Value(true)}}},
        {"signs and exponents",
         plist("<dict><key>i</key><integer>+12</integer><key>j</key><integer>-3</integer>"
               "<key>r</key><real>-1.5e3</real><key>s</key><real>+.5</real></dict>"),
         {{"i", Value(12)}, {"j", Value(-3)}, {"r", Value(-1500.0)}, {"s", Value(0.5)}}},
        {"integers beyond int keep their size",
         plist("<dict><key>big</key><integer>4294967296</integer>"
               "<key>huge</key><integer>123456789012345678901234</integer></dict>"),
         {{"big", Value(4294967296.0)}, {"huge", Value(1.2345678901234568e23)}}},
        {"date and data read as strings",
         plist("<dict><key>when</key><date>2014-01-02T03:04:05Z</date><key>blob</key><data>AAEC</data></dict>"),
         {{"when", Value("2014-01-02T03:04:05Z")}, {"blob", Value("AAEC")}}},
        {"entities and empty elements",
         plist("<dict><key>k&amp;</key><string>&lt;&#x41;&gt;</string><key>e</key><string/></dict>"),
         {{"k&", Value("<A>")}, {"e", Value("")}}},
        {"a repeated key keeps the last value",
         plist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"),
         {{"a", Value(2)}}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        // The same file name is used for each case, so the reader must return the new contents and
        // not a result remembered from the previous path lookup.
        std::string path = folder.write("dialect.plist", c.text);
        EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(path), c.expected);
        // An accepted dialect must also be silent; a warning here would count as a failure.
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(PropertyList, DamagedFilesGiveAnEmptyMapAndOneLogLine)
{
    // The 300 arrays are all closed again, so the nesting depth is the one thing wrong with this
    // text.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<array>";
    for (int i = 0; i < 300; ++i) deep += "</array>";

    struct Case {
        const char* name;
        std::string text;
    };
    // The truncated case keeps 60 characters: 38 for the XML declaration, one line feed and 21 for
    // the opening plist tag. The text thus ends with plist still open. The array root is a valid
    // property list in itself and is refused here because a map was asked for.
    const Case cases[] = {
        {"empty file", ""},
        {"not XML", "frames = { a = 1 }"},
        {"truncated", plist("<dict><key>a</key><string>x</string>").substr(0, 60)},
        {"unclosed element", plist("<dict><key>a</key><string>x</dict>")},
        {"key without a value", plist("<dict><key>a</key></dict>")},
        {"value without a key", plist("<dict><string>x</string></dict>")},
        {"bad integer", plist("<dict><key>a</key><integer>12px</integer></dict>")},
        {"empty integer", plist("<dict><key>a</key><integer></integer></dict>")},
        {"bad real", plist("<dict><key>a</key><real>one</real></dict>")},
        {"unknown element", plist("<dict><key>a</key><colour>red</colour></dict>")},
        {"empty plist", plist("")},
        {"two roots", plist("<dict/><dict/>")},
        {"array root", plist("<array><integer>1</integer></array>")},
        {"too deep", plist("<dict><key>a</key>" + deep + "</dict>")},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.write("bad.plist", c.text);
        ScopedLogCapture log;
        EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(path).empty());
        // Asserted, because the next line indexes the first log line.
        ASSERT_EQ(log.lines().size(), 1u);
        // Calling rfind with position 0 can match only at the start, so a result of 0 means that
        // the line begins with this prefix.
        EXPECT_EQ(log.lines()[0].rfind("plist: malformed ", 0), 0u) << log.lines()[0];
        EXPECT_TRUE(log.contains("bad.plist"));
    }
}

// Both readers are tried, one with a relative name and one with an absolute path. The log must
// give each name as the caller passed it, in call order, with the word missing and not malformed.
TEST(PropertyList, MissingFileGivesAnEmptyResultAndOneLogLine)
{
    ScopedLogCapture log;
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile("config/nothere.plist").empty());
    EXPECT_TRUE(FileUtils::getInstance()->getValueVectorFromFile("/no/such/folder/x.plist").empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"plist: missing config/nothere.plist",
                                                     "plist: missing /no/such/folder/x.plist"}));
}

TEST(PropertyList, VectorReaderWantsAnArrayRoot)
{
    TempFolder folder;
    std::string list = folder.write("list.plist", plist("<array><string>a</string><false/></array>"));
    std::string dict = folder.write("dict.plist", plist("<dict/>"));
    ScopedLogCapture log;
    EXPECT_EQ(FileUtils::getInstance()->getValueVectorFromFile(list), (ValueVector{Value("a"), Value(false)}));
    EXPECT_TRUE(FileUtils::getInstance()->getValueVectorFromFile(dict).empty());
    // One line for two reads: the array file was read without complaint, and the dict root was
    // reported once.
    EXPECT_EQ(log.count("plist: malformed"), 1u);
}

// Two failures are provoked: a write that breaks off at a size limit and a write into a folder
// that does not exist. The small file from the first write must outlive both.
TEST(PropertyList, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    TempFolder folder;
    std::string path = folder.file("keep.plist");
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile({{"a", Value(1)}}, path));

    // The value alone has 4096 characters, so the document cannot fit within the 1024 set below.
    ValueMap large{{"a", Value(std::string(4096, 'x'))}};
    ScopedLogCapture log;
    {
        // The limit is confined to this block, so the write after it fails for its own reason, the
        // absent folder.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(FileUtils::getInstance()->writeValueMapToFile(large, path));
    }
    EXPECT_FALSE(FileUtils::getInstance()->writeValueMapToFile(large, folder.file("gone/keep.plist")));
    EXPECT_EQ(log.count("file: cannot write"), 2u);
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(path), (ValueMap{{"a", Value(1)}}));
    // The listing proves two things: the aborted write removed its temporary file, and the folder
    // "gone" was not created.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"keep.plist"});
}

}  // namespace
