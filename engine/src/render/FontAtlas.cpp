// FreeType faces and their glyph atlases. The library handle and the atlases live until the
// process ends (labels keep pointers to atlases; FreeType's own memory is then still reachable).
#include "engine/render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Blank pixels kept to the left of and above each glyph in a page, so filtered sampling at a
// glyph's edge does not pick up its neighbour.
constexpr int kPadding = 1;

// The library starts on the first call and the result is kept, even a null one: after a failure
// there is no second attempt and the message is logged once.
FT_Library freetype()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            log("font: FreeType does not start");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return library;
}

// FreeType's 26.6 fixed point counts in 64ths of a pixel, so 800 becomes 12.5.
float fromFixed(FT_Pos value)
{
    return static_cast<float>(value) / 64.0f;
}

// A font file's bytes, read once for all its sizes (a dialog's three sizes read it three times).
std::shared_ptr<const std::vector<std::uint8_t>> fontBytes(const std::string& fullPath)
{
    static auto* files = new std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>>();
    auto found = files->find(fullPath);
    if (found != files->end()) return found->second;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(FileUtils::getInstance()->getDataFromFile(fullPath));
    // An empty read is not remembered, so a file that turns up later can still be loaded.
    if (!bytes->empty()) files->emplace(fullPath, bytes);
    return bytes;
}

}  // namespace

struct FontAtlas::Face {
    // FreeType reads the font from memory we keep, shared by the faces of every size.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    FT_Face face = nullptr;
    // The destructor body runs before the members are destroyed, so the face is closed while the
    // bytes it reads from still exist.
    ~Face()
    {
        if (face) FT_Done_Face(face);
    }
};

// Returns the one atlas shared by all requests for the same resolved path and size, or null when
// the font cannot be loaded. The atlas stays owned by the map, so callers must not delete it.
FontAtlas* FontAtlas::get(const std::string& fontFile, float pixelSize)
{
    static auto* atlases = new std::map<std::pair<std::string, int>, std::unique_ptr<FontAtlas>>();
    static auto* failed = new std::set<std::string>();
    if (pixelSize < 1.0f) pixelSize = 1.0f;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // Sizes are told apart in 64ths of a pixel, the step FreeType itself uses: 12.5 gives key 800,
    // while 12.0 and 12.004 both give 768 and share an atlas.
    auto key = std::make_pair(fullPath, static_cast<int>(std::lround(pixelSize * 64)));
    auto found = atlases->find(key);
    if (found != atlases->end()) return found->second.get();
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->fontFile_ = fontFile;
    if (fullPath.empty() || !atlas->load(fullPath, pixelSize)) {
        // The set only keeps the message from repeating; a later request for the same font tries
        // to load it again.
        if (failed->insert(fontFile).second) log("font: cannot load %s", fontFile.c_str());
        return nullptr;
    }
    FontAtlas* made = atlas.get();
    atlases->emplace(key, std::move(atlas));
    return made;
}

// Defined here, where Face is a complete type and can be destroyed.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::load(const std::string& fullPath, float pixelSize)
{
    FT_Library library = freetype();
    if (!library) return false;
    face_ = std::make_unique<Face>();
    face_->bytes = fontBytes(fullPath);
    if (face_->bytes->empty()) return false;
    if (FT_New_Memory_Face(library, face_->bytes->data(), static_cast<FT_Long>(face_->bytes->size()), 0,
                           &face_->face) != 0) {
        return false;
    }
    FT_Face face = face_->face;
    // At 72 dots per inch a point is exactly one pixel, so the size passed in is a pixel size.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72) != 0) return false;
    pixelSize_ = pixelSize;
    // Rounded away from the baseline, so whole-pixel lines still cover the font's extent: 11.2
    // becomes 12 and -2.3 becomes -3.
    ascender_ = std::ceil(fromFixed(face->size->metrics.ascender));
    descender_ = std::floor(fromFixed(face->size->metrics.descender));
    lineHeight_ = std::ceil(fromFixed(face->size->metrics.height));
    return true;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. On a new page a 10x12
// bitmap lands at (1, 1) and moves shelfX_ to 11; an 8x14 one then lands at (12, 1) and raises the
// shelf to 15, so the next shelf's glyphs start at y 16. Returns false only for a bitmap that
// cannot fit even an empty page.
bool FontAtlas::placeBitmap(int width, int height, int& page, int& x, int& y)
{
    if (width + kPadding > kPageSide || height + kPadding > kPageSide) return false;
    if (pages_.empty() || shelfX_ + width + kPadding > kPageSide) {
        // Next shelf.
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Tested after the shelf change, because the new shelf may start too low for this height. Only
    // the last page is ever filled; room left on earlier pages is not used again.
    if (pages_.empty() || shelfY_ + height + kPadding > kPageSide) {
        // The page starts zeroed, so the padding between glyphs is transparent.
        std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSide) * kPageSide * 2, 0);
        RefPtr<Texture2D> texture = createAutoreleased<Texture2D>();
        texture->initWithData(clear.data(), clear.size(), Texture2D::PixelFormat::AI88, kPageSide, kPageSide);
        pages_.push_back(texture);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

const Glyph& FontAtlas::getGlyph(char32_t codePoint)
{
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return found->second;
    // The entry is stored before anything can fail, so a character that cannot be loaded or drawn
    // is also answered from the cache next time.
    Glyph& glyph = glyphs_[codePoint];
    FT_Face face = face_->face;
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    glyph.advance = std::round(fromFixed(slot->advance.x));
    glyph.bearingX = static_cast<float>(slot->bitmap_left);
    glyph.bearingY = static_cast<float>(slot->bitmap_top);
    const FT_Bitmap& bitmap = slot->bitmap;
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    // A space ends here: it has an advance but no pixels, and takes no room in a page.
    if (width == 0 || height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    int page = 0, x = 0, y = 0;
    if (!placeBitmap(width, height, page, x, y)) {
        if (!oversizeLogged_) {
            log("font: glyphs of %s at %.0f px are larger than an atlas page of %d px and are not drawn",
                fontFile_.c_str(), pixelSize_, kPageSide);
            oversizeLogged_ = true;
        }
        return glyph;
    }
    // White text premultiplied by its coverage: luminance and alpha are both the coverage.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 2);
    // Copied row by row because the bitmap's pitch may be wider than its pixels, while the upload
    // is tightly packed.
    for (int row = 0; row < height; ++row) {
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        for (int column = 0; column < width; ++column) {
            pixels[(row * width + column) * 2] = pixels[(row * width + column) * 2 + 1] = source[column];
        }
    }
    pages_[static_cast<std::size_t>(page)]->updateRegion(x, y, width, height, pixels.data());
    glyph.page = page;
    glyph.rect =
        Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    return glyph;
}

// The adjustment between two neighbouring characters, rounded to whole pixels like the advances;
// fonts without a kerning table give 0.
float FontAtlas::getKerning(char32_t left, char32_t right)
{
    FT_Face face = face_->face;
    if (!FT_HAS_KERNING(face)) return 0.0f;
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &kerning);
    return std::round(fromFixed(kerning.x));
}

}  // namespace engine
