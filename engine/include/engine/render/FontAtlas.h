// A TrueType font at one pixel size, read through FreeType, with its glyphs rasterised on demand
// into atlas textures (luminance + alpha pages of 512 × 512, packed in shelves). Shared by every
// label of that font and size through FontAtlas::get. Main thread only.
//
// A font file that is missing or not a font logs "font: cannot load <path>" once; get() then
// answers null and labels of that font draw nothing. Glyphs too large for a page keep their
// advance but draw nothing (logged once per atlas).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Glyph {
    // Where its picture lies: page and rectangle in the page's pixels (empty for blanks).
    int page = -1;
    Rect rect;
    // From the pen position on the baseline to the picture's left edge and top edge, y up.
    float bearingX = 0.0f;
    float bearingY = 0.0f;
    float advance = 0.0f;
};

class FontAtlas {
public:
    static constexpr int kPageSide = 512;

    // The shared atlas of the font file (resolved through the search paths) at `pixelSize`. Atlases
    // live until the process ends, so labels may keep the pointer.
    static FontAtlas* get(const std::string& fontFile, float pixelSize);

    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The glyph of a code point, rasterised on first use; a code point the font lacks gives the
    // font's missing-glyph picture.
    const Glyph& getGlyph(char32_t codePoint);
    float getKerning(char32_t left, char32_t right);
    // Baseline to the top of the tallest glyph, baseline to the bottom (negative), and the distance
    // between baselines, in pixels.
    float getAscender() const { return ascender_; }
    float getDescender() const { return descender_; }
    float getLineHeight() const { return lineHeight_; }
    float getPixelSize() const { return pixelSize_; }

    Texture2D* getPage(int page) const { return pages_.at(static_cast<std::size_t>(page)).get(); }
    int getPageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Face;
    FontAtlas() = default;
    bool load(const std::string& fullPath, float pixelSize);
    bool placeBitmap(int width, int height, int& page, int& x, int& y);

    std::unique_ptr<Face> face_;
    std::string fontFile_;  // as asked for, for log lines
    bool oversizeLogged_ = false;
    float pixelSize_ = 0.0f;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::map<char32_t, Glyph> glyphs_;
    std::vector<RefPtr<Texture2D>> pages_;
    // The shelf being filled on the last page.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace engine
