// Text layout: UTF-8 decoding, greedy word wrapping and alignment. Pen positions and baselines are
// whole pixels, so glyph pictures land on pixel centres and stay crisp.
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/FontAtlas.h"

namespace engine {

// Turns a UTF-8 string into glyph positions inside a box, in three passes. decodeUtf8 yields code
// points, with U+FFFD for each byte that starts no valid sequence. layoutText cuts them at
// newlines and feeds each paragraph to one LineBreaker, which gathers finished lines with pen
// positions relative to the line start. Once all lines exist, the widest line and the line count
// give the text size, and a last loop aligns each line and emits its glyphs. Y grows upwards, so
// later lines have smaller baselines.
std::u32string decodeUtf8(const std::string& utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char lead = s[i];
        // The lead byte's high bits give the sequence length; a stray continuation byte (0x80 to
        // 0xBF) gets 0 and is rejected. For E2 82 AC the length is 3, and the payload bits 2, 0x02
        // and 0x2C combine to U+20AC.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            valid = (s[i + k] & 0xc0) == 0x80;
            code = (code << 6) | (s[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused.
        if (valid && (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))) valid = false;
        if (!valid) {
            out.push_back(U'\ufffd');
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte; C0
            // 80 therefore gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

namespace {

struct Line {
    std::vector<std::pair<char32_t, float>> glyphs;  // code point and pen x
    float width = 0.0f;
};

class LineBreaker {
public:
    LineBreaker(FontAtlas& font, float maxWidth) : font_(font), maxWidth_(maxWidth) {}

    // Spaces are held back until a word follows. Trailing ones thus never count towards the width,
    // those at a wrap vanish, and leading ones indent the first line. An empty paragraph still
    // finishes one line, which keeps blank lines.
    void addParagraph(const std::u32string& text)
    {
        float pendingSpaces = 0.0f;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == U' ' || text[i] == U'\t') {
                pendingSpaces += font_.getGlyph(U' ').advance * (text[i] == U'\t' ? 4 : 1);
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && text[end] != U' ' && text[end] != U'\t') ++end;
            std::u32string word = text.substr(i, end - i);
            float wordWidth = measure(word);
            // With a limit of 100, pen at 60, spaces of 5 and a word of 40, the sum 105 wraps;
            // exactly 100 would fit. An empty line never wraps here, or an overlong word would
            // leave a blank line before it.
            if (!line_.glyphs.empty() && pen_ + pendingSpaces + wordWidth > maxWidth_) {
                finishLine();
            } else {
                pen_ += pendingSpaces;
            }
            pendingSpaces = 0.0f;
            placeWord(word, wordWidth);
            i = end;
        }
        finishLine();
    }

    std::vector<Line> takeLines() { return std::move(lines_); }

private:
    // Must add up kerning and advances just as placeWord does, otherwise the wrap decision would
    // not match the placed width.
    float measure(const std::u32string& word)
    {
        float width = 0.0f;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (k > 0) width += font_.getKerning(word[k - 1], word[k]);
            width += font_.getGlyph(word[k]).advance;
        }
        return width;
    }

    void placeWord(const std::u32string& word, float wordWidth)
    {
        // Only a word wider than a whole line is split between letters. With a limit of 25 and
        // letters 10 wide, each line takes two. A single letter that is too wide is still placed,
        // because an empty line is never broken.
        bool breakLetters = wordWidth > maxWidth_;
        for (std::size_t k = 0; k < word.size(); ++k) {
            float kerning = k > 0 ? font_.getKerning(word[k - 1], word[k]) : 0.0f;
            float advance = font_.getGlyph(word[k]).advance;
            if (breakLetters && !line_.glyphs.empty() && pen_ + kerning + advance > maxWidth_) {
                finishLine();
                // The previous letter is now on another line, so its kerning no longer applies.
                kerning = 0.0f;
            }
            pen_ += kerning;
            line_.glyphs.emplace_back(word[k], pen_);
            pen_ += advance;
            line_.width = pen_;
        }
    }

    void finishLine()
    {
        lines_.push_back(std::move(line_));
        line_ = Line{};
        pen_ = 0.0f;
    }

    FontAtlas& font_;
    float maxWidth_;
    std::vector<Line> lines_;
    Line line_;
    float pen_ = 0.0f;
};

}  // namespace

TextLayout layoutText(FontAtlas& font, const std::string& utf8, const Size& dimensions, TextHAlignment horizontal,
                      TextVAlignment vertical)
{
    TextLayout layout;
    std::u32string text = decodeUtf8(utf8);
    // A width of zero or less means no limit: nothing compares greater than infinity, so neither
    // words nor letters wrap.
    float maxWidth = dimensions.width > 0 ? dimensions.width : std::numeric_limits<float>::infinity();
    LineBreaker breaker(font, maxWidth);
    if (!text.empty()) {
        std::size_t start = 0;
        // Runs one step past the end so the last paragraph needs no newline. "a\n" gives two
        // lines, the second empty, while empty text gives none.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == U'\n') {
                std::u32string paragraph = text.substr(start, i - start);
                if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
                breaker.addParagraph(paragraph);
                start = i + 1;
            }
        }
    }
    std::vector<Line> lines = breaker.takeLines();

    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    float textHeight = static_cast<float>(lines.size()) * font.getLineHeight();
    layout.size.width = dimensions.width > 0 ? dimensions.width : widest;
    layout.size.height = dimensions.height > 0 ? dimensions.height : textHeight;

    float top = layout.size.height;
    // A box 100 high with 40 of text puts the top at 70, leaving 30 above and below. Text taller
    // than the box spills out equally on both sides.
    if (vertical == TextVAlignment::CENTER) top = std::floor((layout.size.height + textHeight) / 2);
    if (vertical == TextVAlignment::BOTTOM) top = textHeight;

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        layout.lineWidths.push_back(line.width);
        float x = 0.0f;
        if (horizontal == TextHAlignment::CENTER) x = std::floor((layout.size.width - line.width) / 2);
        if (horizontal == TextHAlignment::RIGHT) x = std::floor(layout.size.width - line.width);
        float baseline = top - font.getAscender() - static_cast<float>(n) * font.getLineHeight();
        for (const auto& [code, pen] : line.glyphs) {
            const Glyph& glyph = font.getGlyph(code);
            // Glyphs without a picture emit nothing, but their advance is already in the pen
            // positions of those after them.
            if (glyph.page < 0) continue;
            layout.glyphs.push_back(
                {&glyph, Vec2(x + pen + glyph.bearingX, baseline + glyph.bearingY - glyph.rect.size.height)});
        }
    }
    return layout;
}

}  // namespace engine
