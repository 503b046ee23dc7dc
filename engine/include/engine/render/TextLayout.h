// Lays out UTF-8 text in a font: lines broken at '\n' and, inside a width, between words (a word
// wider than the width is broken between letters), each line aligned, the block aligned in its
// box. Invalid UTF-8 shows as U+FFFD and never stops the layout.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class FontAtlas;
struct Glyph;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLayout {
    struct PlacedGlyph {
        const Glyph* glyph;
        // The bottom-left corner of the glyph's picture in the box (origin bottom-left, y up).
        Vec2 origin;
    };
    std::vector<PlacedGlyph> glyphs;
    // The box: `dimensions` where given (a zero side follows the text), else the text's extent.
    Size size;
    std::vector<float> lineWidths;
};

// `dimensions` of zero width means no wrapping.
TextLayout layoutText(FontAtlas& font, const std::string& utf8, const Size& dimensions, TextHAlignment horizontal,
                      TextVAlignment vertical);

// Decodes UTF-8; malformed bytes each give U+FFFD.
std::u32string decodeUtf8(const std::string& utf8);

}  // namespace engine
