// Text between the engine's UTF-8 and Java's UTF-16: every plane survives the round trip, and a
// malformed sequence on either side arrives as U+FFFD, never as bytes the other side cannot read.
#include "JavaText.h"

#include <gtest/gtest.h>

namespace {

TEST(JavaText, WholeTextSurvivesTheRoundTrip)
{
    const std::string texts[] = {
        "",
        "Check out the BBQ I just made!  Download the app",
        "/storage/\xc3\xa9t\xc3\xa9/BBQ",         // U+00E9, two bytes
        "\xe2\x82\xac 5",                         // U+20AC, three bytes
        "\xf0\x9f\x8d\x96 and \xf0\x9f\xa5\xa9",  // U+1F356 and U+1F969, beyond the basic plane
        std::string("nul\0inside", 10),
        "\xef\xbf\xbf\xf4\x8f\xbf\xbf",  // U+FFFF and U+10FFFF, the ends of the range
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(jni::utf16ToUtf8(jni::utf8ToUtf16(text)), text) << text;
    }
    EXPECT_EQ(jni::utf8ToUtf16("\xf0\x9f\x8d\x96"), std::u16string(u"\xd83c\xdf56")) << "a surrogate pair";
    EXPECT_EQ(jni::utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3)) << "NUL is one unit";
}

TEST(JavaText, MalformedUtf8BecomesReplacementCharacters)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", u"a\xfffdz"},
        {"cut short at the end", "ab\xe2\x82", u"ab\xfffd"},
        {"cut short by a plain character", "\xe2\x82z", u"\xfffdz"},
        {"overlong slash", "\xc0\xaf", u"\xfffd"},
        {"overlong three-byte form", "\xe0\x80\xaf", u"\xfffd"},
        {"encoded surrogate", "\xed\xa0\x80", u"\xfffd"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\xfffd"},
        {"no such lead byte", "\xff\xfe", u"\xfffd\xfffd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jni::utf8ToUtf16(c.bytes), c.text) << c.name;
    }
}

TEST(JavaText, LoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(jni::utf16ToUtf8(u"a\xd800z"), "a\xef\xbf\xbdz") << "a lead without its trail";
    EXPECT_EQ(jni::utf16ToUtf8(u"a\xdc00z"), "a\xef\xbf\xbdz") << "a trail without its lead";
    EXPECT_EQ(jni::utf16ToUtf8(u"\xd800"), "\xef\xbf\xbd") << "a lead at the end";
    EXPECT_EQ(jni::utf16ToUtf8(u"\xdc00\xd800"), "\xef\xbf\xbd\xef\xbf\xbd") << "a pair in the wrong order";
}

}  // namespace
