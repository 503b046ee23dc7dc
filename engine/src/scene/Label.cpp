// Label: lays its text out once per change and draws one quad per glyph, page by page.
#include "engine/scene/Label.h"

#include "engine/render/FontAtlas.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"

namespace engine {

Label* Label::create()
{
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical)
{
    auto* label = createAutoreleased<Label>();
    // The font may fail to load here without the label being lost: relayout copes with a null
    // font_, and initWithTTF returns true either way.
    if (label) label->initWithTTF(text, fontFile, fontSize, dimensions, horizontal, vertical);
    return label;
}

bool Label::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment horizontal, TextVAlignment vertical)
{
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    horizontal_ = horizontal;
    vertical_ = vertical;
    font_ = FontAtlas::get(fontFile, fontSize);
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    // Only an unchanged text skips the work; setDimensions and setAlignment lay the text out again
    // even for equal values.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment horizontal, TextVAlignment vertical)
{
    horizontal_ = horizontal;
    vertical_ = vertical;
    relayout();
}

// Rebuilds everything derived from the text, font, box and alignment. Afterwards the counts in
// runs_ add up to quads_.size() and follow the same order, which draw relies on to slice the
// quads.
void Label::relayout()
{
    quads_.clear();
    runs_.clear();
    if (!font_) {
        layout_ = TextLayout{};
        lineCount_ = 0;
        // Without a font the label keeps the size asked for, and the emptied quads_ makes draw
        // return at once.
        setContentSize(dimensions_);
        return;
    }
    layout_ = layoutText(*font_, text_, dimensions_, horizontal_, vertical_);
    lineCount_ = static_cast<int>(layout_.lineWidths.size());
    setContentSize(layout_.size);
    // The quads in the label's own space, sorted by atlas page so each page is one batch.
    for (int page = 0; page < font_->getPageCount(); ++page) {
        std::size_t first = quads_.size();
        auto side = static_cast<float>(FontAtlas::kPageSide);
        for (const TextLayout::PlacedGlyph& placed : layout_.glyphs) {
            // The glyph list is walked once per page, so the quads come out grouped by page and in
            // text order within each.
            if (placed.glyph->page != page) continue;
            const Rect& r = placed.glyph->rect;
            float x0 = placed.origin.x, y0 = placed.origin.y;
            float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
            // Texels become fractions of the page: with a side of 512, a glyph from x 128 to 256
            // gets u 0.25 to 0.5.
            float u0 = r.getMinX() / side, u1 = r.getMaxX() / side;
            float v0 = r.getMinY() / side, v1 = r.getMaxY() / side;  // atlas rows run top-down
            Quad q;
            q.bottomLeft = {{x0, y0}, Color4B::WHITE, {u0, v1}};
            q.bottomRight = {{x1, y0}, Color4B::WHITE, {u1, v1}};
            q.topLeft = {{x0, y1}, Color4B::WHITE, {u0, v0}};
            q.topRight = {{x1, y1}, Color4B::WHITE, {u1, v0}};
            quads_.push_back(q);
        }
        // A page without glyphs gets no run. Five glyphs on pages 0, 1, 0, 0, 1 give the runs (0,
        // 3) and (1, 2).
        if (quads_.size() > first) runs_.emplace_back(page, quads_.size() - first);
    }
}

void Label::draw(Renderer* renderer, const Mat4& transform)
{
    if (!renderer || !font_ || quads_.empty()) return;
    const Color3B& displayed = getDisplayedColor();
    // Each product is computed as int before the division, so it cannot overflow a byte: 200
    // tinted by 128 gives 25600 / 255 = 100.
    Color3B tint(static_cast<std::uint8_t>(displayed.r * textColor_.r / 255),
                 static_cast<std::uint8_t>(displayed.g * textColor_.g / 255),
                 static_cast<std::uint8_t>(displayed.b * textColor_.b / 255));
    Color4B color = premultipliedColor(tint, static_cast<std::uint8_t>(getDisplayedOpacity() * textColor_.a / 255));
    // A member serves as the buffer, so its storage is reused from one draw to the next. quads_
    // itself stays in label space and white, so moving or tinting the label needs no new layout.
    std::vector<Quad>& world = worldQuads_;
    world.resize(quads_.size());
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        world[i] = quads_[i];
        for (QuadVertex* v : {&world[i].bottomLeft, &world[i].bottomRight, &world[i].topLeft, &world[i].topRight}) {
            v->position = transform.transformPoint(v->position);
            v->color = color;
        }
    }
    std::size_t start = 0;
    for (const auto& [page, count] : runs_) {
        renderer->drawQuads(font_->getPage(page), blend_, &world[start], count);
        start += count;
    }
}

}  // namespace engine
