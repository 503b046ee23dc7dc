// Text layout with the game's font: wrapping inside a width, alignment of lines and of the block,
// forced line breaks, and UTF-8 that is malformed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

const char* const FONT = "fonts/SWZ721KR.TTF";

// FontAtlas::get hands out one shared atlas per font and size, so the fixture only borrows font_
// and does not free it.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font_ = FontAtlas::get(FONT, 20);
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests can
        // dereference font_ unchecked.
        ASSERT_NE(font_, nullptr);
    }
    // Size::ZERO sets no box: nothing wraps and the layout's size is that of the text, so for a
    // single line this is the line's width.
    float widthOf(const std::string& text)
    {
        return layoutText(*font_, text, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP).size.width;
    }
    FontAtlas* font_ = nullptr;
};

TEST_F(TextLayoutTest, UnwrappedTextIsAsWideAsItsLineAndLinesHigh)
{
    TextLayout one = layoutText(*font_, "Barbecue", Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(one.lineWidths.size(), 1u);
    EXPECT_GT(one.size.width, 60.0f);
    EXPECT_EQ(one.size.height, font_->getLineHeight());
    EXPECT_GT(font_->getLineHeight(), 20.0f);
    EXPECT_EQ(one.glyphs.size(), 8u);

    // Two line breaks in a row make three lines: "a", an empty one and "b".
    TextLayout three = layoutText(*font_, "a\n\nb", Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(three.lineWidths.size(), 3u) << "an empty line still takes its height";
    EXPECT_EQ(three.size.height, 3 * font_->getLineHeight());

    // Empty text has no lines at all, so its height is zero and not one line height.
    TextLayout empty = layoutText(*font_, "", Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(empty.size, Size::ZERO);
    EXPECT_TRUE(empty.glyphs.empty());
}

TEST_F(TextLayoutTest, WrapsBetweenWordsInsideTheWidth)
{
    float twoWords = widthOf("grill meat");
    // The two extra units are slack for the two words but too little for a third, so the text has
    // to break after the first "meat".
    float box = twoWords + 2;
    TextLayout wrapped =
        layoutText(*font_, "grill meat grill meat", Size(box, 0), TextHAlignment::LEFT, TextVAlignment::TOP);
    ASSERT_EQ(wrapped.lineWidths.size(), 2u);
    EXPECT_EQ(wrapped.lineWidths[0], twoWords) << "the space at the break is not part of the line";
    EXPECT_EQ(wrapped.lineWidths[1], twoWords);
    // With a box width given, the layout reports that width and not the one of its longest line.
    // The box height of 0 leaves the height to follow the lines.
    EXPECT_EQ(wrapped.size.width, box);
    EXPECT_EQ(wrapped.size.height, 2 * font_->getLineHeight());
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenLetters)
{
    // The box holds exactly four letters, and a line as wide as the box still fits: ten letters
    // break into 4 + 4 + 2.
    float box = widthOf("MMMM");
    TextLayout layout = layoutText(*font_, "MMMMMMMMMM", Size(box, 0), TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(layout.lineWidths.size(), 3u);
    for (float width : layout.lineWidths) EXPECT_LE(width, box);
    EXPECT_EQ(layout.glyphs.size(), 10u) << "no letter is lost";
}

TEST_F(TextLayoutTest, LinesAndBlockAlignInTheBox)
{
    const Size box(300, 200);
    float width = widthOf("Hi");
    struct Case {
        TextHAlignment horizontal;
        TextVAlignment vertical;
        float lineStart;  // where the pen starts, in the box
        float top;        // the top of the line box
    };
    float lineHeight = font_->getLineHeight();
    // Heights run upwards from the bottom of the box, so a line at the top has its top at 200 and
    // one at the bottom has it at the line height. Offsets are rounded down to whole units: a text
    // 21 wide would be centred at (300 − 21) / 2 = 139.5, so at 139.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 200},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, std::floor((300 - width) / 2),
         std::floor((200 + lineHeight) / 2)},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, std::floor(300 - width), lineHeight},
    };
    // Without a box the pen starts at 0 and the top of the line is at lineHeight. The expected
    // shift is measured from there, which for the top left case gives (0, 200 − lineHeight).
    TextLayout reference = layoutText(*font_, "Hi", Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.horizontal));
        TextLayout layout = layoutText(*font_, "Hi", box, c.horizontal, c.vertical);
        EXPECT_EQ(layout.size, box);
        ASSERT_EQ(layout.glyphs.size(), reference.glyphs.size());
        // The same glyphs, moved by the alignment's offset.
        Vec2 shift(c.lineStart, c.top - lineHeight);
        for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
            EXPECT_EQ(layout.glyphs[i].origin, reference.glyphs[i].origin + shift) << "glyph " << i;
        }
    }
}

// Each byte that cannot be decoded gives one U+FFFD, and decoding goes on with the next byte. The
// surrogate ED A0 80 therefore gives three, and the cut-off E2 82 gives two after the intact "a".
TEST_F(TextLayoutTest, MalformedUtf8ShowsReplacementCharacters)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"plain and two-byte", "a\xc3\xa9", U"a\u00e9"}, {"four-byte", "\xf0\x9f\x8d\x96", U"\U0001F356"},
        {"cut short", "a\xe2\x82", U"a\ufffd\ufffd"},    {"stray continuation", "\x80z", U"\ufffdz"},
        {"overlong slash", "\xc0\xaf", U"\ufffd\ufffd"}, {"surrogate", "\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected);
        // The result is not looked at: the call shows that layout gets through such text in a
        // narrow box.
        layoutText(*font_, c.bytes, Size(50, 0), TextHAlignment::CENTER, TextVAlignment::CENTER);
    }
}

TEST_F(TextLayoutTest, AMissingFontIsLoggedOnce)
{
    ScopedLogCapture log;
    EXPECT_EQ(FontAtlas::get("fonts/nowhere.ttf", 20), nullptr);
    // A second size of the same missing font adds no line: the failure is logged per font file and
    // not per size.
    EXPECT_EQ(FontAtlas::get("fonts/nowhere.ttf", 30), nullptr);
    EXPECT_EQ(log.count("font: cannot load fonts/nowhere.ttf"), 1u);
    EXPECT_EQ(FontAtlas::get(FONT, 20), font_) << "shared per font and size";
}

}  // namespace
}  // namespace engine
