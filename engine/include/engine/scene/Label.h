// Text in a TrueType font: UTF-8, wrapped inside the dimensions' width, each line aligned
// horizontally and the block vertically in the dimensions' box. The content size is the box
// (dimensions, with a zero side following the text). The text colour multiplies the node's
// displayed colour and opacity; the anchor is the centre.
//
// Glyphs come from a shared atlas per font and size (FontAtlas); a font that cannot be loaded is
// logged once and its labels draw nothing, keeping their box.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

class FontAtlas;

class Label : public Node {
public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment horizontal = TextHAlignment::LEFT,
                                TextVAlignment vertical = TextVAlignment::TOP);

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment horizontal, TextVAlignment vertical);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    // Wraps inside `width` with the height following the text.
    void setWidth(float width) { setDimensions(width, dimensions_.height); }

    void setAlignment(TextHAlignment horizontal) { setAlignment(horizontal, vertical_); }
    void setAlignment(TextHAlignment horizontal, TextVAlignment vertical);
    void setHorizontalAlignment(TextHAlignment horizontal) { setAlignment(horizontal, vertical_); }
    void setVerticalAlignment(TextVAlignment vertical) { setAlignment(horizontal_, vertical); }
    TextHAlignment getHorizontalAlignment() const { return horizontal_; }
    TextVAlignment getVerticalAlignment() const { return vertical_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    // Lines after wrapping.
    int getLineCount() const { return lineCount_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Label() = default;

private:
    void relayout();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextHAlignment horizontal_ = TextHAlignment::LEFT;
    TextVAlignment vertical_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    FontAtlas* font_ = nullptr;  // shared, lives until the process ends
    TextLayout layout_;
    int lineCount_ = 0;
    // The glyph quads in the label's space, grouped by atlas page: (page, how many) per run.
    std::vector<Quad> quads_;
    std::vector<std::pair<int, std::size_t>> runs_;
    std::vector<Quad> worldQuads_;  // reused by draw

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
