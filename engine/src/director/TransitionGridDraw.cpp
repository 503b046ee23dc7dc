// The looks of the grid transitions: the scene that is cut into pieces is drawn into a render
// target every frame (both scenes keep running), and the pieces are quads of that picture moved by
// the progress; the other scene is visited as it stands underneath. Without a renderer (logic
// tests) both scenes are visited and nothing is drawn.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionGrid.h"
#include "engine/render/Quad.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Slow at both ends.
float easeInOut(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

// One picture of the screen's size, shared: only one transition runs at a time.
RenderTarget* screenTarget(const Size& size)
{
    static RefPtr<RenderTarget> target;
    int width = std::max(1, static_cast<int>(std::ceil(size.width)));
    int height = std::max(1, static_cast<int>(std::ceil(size.height)));
    if (!target || target->getPixelsWide() != width || target->getPixelsHigh() != height) {
        target = RenderTarget::create(width, height, true);
    }
    return target.get();
}

// Draws the scene into the shared picture, over the screen's black as it would stand on screen.
RenderTarget* capture(Renderer* renderer, Scene* scene, const Size& size)
{
    RenderTarget* target = screenTarget(size);
    renderer->pushRenderTarget(target);
    renderer->clear({0, 0, 0, 1});
    if (scene) scene->visit(renderer, Mat4::IDENTITY, true);
    renderer->popRenderTarget();
    return target;
}

// A piece of the picture: the world rectangle `source` of the captured scene drawn with its corners
// at `corners` (bottom-left, bottom-right, top-left, top-right), in the transition's space.
Quad piece(const RenderTarget* target, const Rect& source, const Vec2 (&corners)[4], const Mat4& transform,
           Color4B color = Color4B::WHITE)
{
    // The picture's rows run bottom-up, so t grows with y.
    auto w = static_cast<float>(target->getPixelsWide()), h = static_cast<float>(target->getPixelsHigh());
    float u0 = source.getMinX() / w, u1 = source.getMaxX() / w, v0 = source.getMinY() / h, v1 = source.getMaxY() / h;
    Quad q;
    q.bottomLeft = {transform.transformPoint(corners[0]), color, {u0, v0}};
    q.bottomRight = {transform.transformPoint(corners[1]), color, {u1, v0}};
    q.topLeft = {transform.transformPoint(corners[2]), color, {u0, v1}};
    q.topRight = {transform.transformPoint(corners[3]), color, {u1, v1}};
    return q;
}

Quad movedPiece(const RenderTarget* target, const Rect& source, const Vec2& by, const Mat4& transform)
{
    Vec2 corners[4] = {source.origin + by, Vec2(source.getMaxX(), source.getMinY()) + by,
                       Vec2(source.getMinX(), source.getMaxY()) + by, Vec2(source.getMaxX(), source.getMaxY()) + by};
    return piece(target, source, corners, transform);
}

void drawPieces(Renderer* renderer, RenderTarget* target, const std::vector<Quad>& quads)
{
    renderer->drawQuads(target->getTexture(), BlendFunc::ALPHA_PREMULTIPLIED, quads.data(), quads.size());
}

bool visitWithoutDrawing(Renderer* renderer, TransitionScene* transition, const Mat4& transform, bool changed)
{
    if (renderer) return false;
    if (Scene* out = transition->getOutScene()) out->visit(nullptr, transform, changed);
    transition->getInScene()->visit(nullptr, transform, changed);
    return true;
}

// The page curl: the page rolls up around a cylinder whose axis is the fold line, moving from the
// bottom-right corner towards the top-left. `travel` is how far the fold line has moved.
std::vector<Quad> curledPage(const RenderTarget* target, const Size& size, float travel, const Mat4& transform)
{
    constexpr int kColumns = 32, kRows = 20;
    const Vec2 towards = Vec2(-1, 1).getNormalized();
    const float radius = std::max(size.width, size.height) / 10.0f;
    const Vec2 corner(size.width, 0);

    struct Bent {
        Vec2 position;
        float height;
        float angle;
    };
    // Each point past the fold line wraps around the cylinder; past half a turn it lies flat again,
    // face down, on top of the page.
    auto bend = [&](const Vec2& p) -> Bent {
        float along = (p - corner).dot(towards);
        float past = travel - along;
        if (past <= 0) return {p, 0, 0};
        Vec2 foldPoint = p + towards * past;
        if (past < kPi * radius) {
            float angle = past / radius;
            return {foldPoint - towards * (radius * std::sin(angle)), radius * (1 - std::cos(angle)), angle};
        }
        return {foldPoint + towards * (past - kPi * radius), 2 * radius, kPi};
    };

    struct Cell {
        Quad quad;
        float height;
    };
    std::vector<Cell> cells;
    cells.reserve(kColumns * kRows);
    float cellWidth = size.width / kColumns, cellHeight = size.height / kRows;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Rect source(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
            Bent b[4] = {bend(source.origin), bend(Vec2(source.getMaxX(), source.getMinY())),
                         bend(Vec2(source.getMinX(), source.getMaxY())),
                         bend(Vec2(source.getMaxX(), source.getMaxY()))};
            float angle = (b[0].angle + b[1].angle + b[2].angle + b[3].angle) / 4;
            // The curve darkens towards the turn; the back of the page is a paler grey.
            auto shade = static_cast<std::uint8_t>(angle > kPi / 2 ? 215 : 255 - 70 * std::sin(angle));
            Vec2 corners[4] = {b[0].position, b[1].position, b[2].position, b[3].position};
            cells.push_back({piece(target, source, corners, transform, Color4B(shade, shade, shade, 255)),
                             (b[0].height + b[1].height + b[2].height + b[3].height) / 4});
        }
    }
    // Painter's order: what lies higher is drawn later.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.height < b.height; });
    std::vector<Quad> quads;
    quads.reserve(cells.size());
    for (const Cell& cell : cells) quads.push_back(cell.quad);
    return quads;
}

float pageTravelToClear(const Size& size)
{
    // The fold line must pass the far corner by half a turn for the last of the page to leave.
    float diagonal = (size.width + size.height) / std::sqrt(2.0f);
    return diagonal + kPi * std::max(size.width, size.height) / 10.0f;
}

}  // namespace

void TransitionPageTurn::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    if (visitWithoutDrawing(renderer, this, transform, transformChanged)) return;
    Size size = Director::getInstance()->getWinSize();
    float progress = easeInOut(getProgress());
    // Forward: the outgoing page turns away over the incoming scene. Backward: the incoming page
    // comes down over the outgoing scene, the same turn played in reverse.
    Scene* page = isBackwards() ? getInScene() : getOutScene();
    Scene* below = isBackwards() ? getOutScene() : getInScene();
    float travel = (isBackwards() ? 1 - progress : progress) * pageTravelToClear(size);
    RenderTarget* target = capture(renderer, page, size);
    if (below) below->visit(renderer, transform, transformChanged);
    drawPieces(renderer, target, curledPage(target, size, travel, transform));
}

void TransitionSplitRows::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    if (visitWithoutDrawing(renderer, this, transform, transformChanged)) return;
    constexpr int kRows = 3;
    Size size = Director::getInstance()->getWinSize();
    RenderTarget* target = capture(renderer, getOutScene(), size);
    getInScene()->visit(renderer, transform, transformChanged);
    float shift = easeInOut(getProgress()) * size.width;
    std::vector<Quad> quads;
    for (int row = 0; row < kRows; ++row) {
        // Counted from the top: the first, third... rows go left, the others right.
        bool odd = row % 2 == 0;
        float height = size.height / kRows;
        Rect source(0, size.height - (row + 1) * height, size.width, height);
        quads.push_back(movedPiece(target, source, Vec2(odd ? -shift : shift, 0), transform));
    }
    drawPieces(renderer, target, quads);
}

void TransitionSplitCols::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    if (visitWithoutDrawing(renderer, this, transform, transformChanged)) return;
    constexpr int kColumns = 3;
    Size size = Director::getInstance()->getWinSize();
    RenderTarget* target = capture(renderer, getOutScene(), size);
    getInScene()->visit(renderer, transform, transformChanged);
    float shift = easeInOut(getProgress()) * size.height;
    std::vector<Quad> quads;
    for (int column = 0; column < kColumns; ++column) {
        // Counted from the left: the first, third... columns go up, the others down.
        bool odd = column % 2 == 0;
        float width = size.width / kColumns;
        Rect source(column * width, 0, width, size.height);
        quads.push_back(movedPiece(target, source, Vec2(0, odd ? shift : -shift), transform));
    }
    drawPieces(renderer, target, quads);
}

void TransitionTurnOffTiles::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    if (visitWithoutDrawing(renderer, this, transform, transformChanged)) return;
    Size size = Director::getInstance()->getWinSize();
    constexpr int kColumns = 16;
    int rows = std::max(1, static_cast<int>(std::lround(kColumns * size.height / std::max(1.0f, size.width))));
    RenderTarget* target = capture(renderer, getOutScene(), size);
    getInScene()->visit(renderer, transform, transformChanged);

    std::vector<int> order(static_cast<std::size_t>(kColumns * rows));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(getTileSeed());
    std::shuffle(order.begin(), order.end(), random);
    auto off = static_cast<std::size_t>(getProgress() * static_cast<float>(order.size()));
    float width = size.width / kColumns, height = size.height / static_cast<float>(rows);
    std::vector<Quad> quads;
    for (std::size_t i = off; i < order.size(); ++i) {
        Rect source((order[i] % kColumns) * width, static_cast<float>(order[i] / kColumns) * height, width, height);
        quads.push_back(movedPiece(target, source, Vec2::ZERO, transform));
    }
    drawPieces(renderer, target, quads);
}

}  // namespace engine
