// DrawingRehearsal: one act per drawing state the game meets in play, each a node shown for one
// frame. The states are the ones a play was seen to make the driver compile, and the drink's two.
#include "DrawingRehearsal.h"

#include <cstdint>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A driver may make other code for textures whose sides are powers of two (particle pictures and
// glyph pages are; most pictures are not).
constexpr int kPowerOfTwoSide = 8;
constexpr int kOtherSide = 6;
constexpr int kTargetSide = 8;
// Far beyond any screen, yet well inside float precision for a quad's corners.
constexpr float kOutOfSight = -65536.0f;

Texture2D* makeTexture(int side, Texture2D::PixelFormat format)
{
    const std::size_t bytesPerPixel = format == Texture2D::PixelFormat::AI88 ? 2 : 4;
    std::vector<std::uint8_t> opaqueWhite(static_cast<std::size_t>(side) * side * bytesPerPixel, 255);
    Texture2D* texture = createAutoreleased<Texture2D>();
    texture->initWithData(opaqueWhite.data(), opaqueWhite.size(), format, side, side);
    return texture;
}

Sprite* makeSprite(Texture2D* texture, const BlendFunc& blend)
{
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setBlendFunc(blend);
    return sprite;
}

// Draws its children into a small texture instead of where it stands.
class DrawnIntoTexture : public Node {
public:
    static DrawnIntoTexture* create(RenderTexture* target)
    {
        DrawnIntoTexture* node = createAutoreleased<DrawnIntoTexture>();
        if (node) node->target = target;
        return node;
    }

    void visit(Renderer* renderer, const Mat4&, bool) override
    {
        if (!isVisible() || !renderer || !target) return;
        target->begin();
        for (Node* child : getChildren()) child->visit(renderer, Mat4::IDENTITY, true);
        target->end();
    }

private:
    RefPtr<RenderTexture> target;
};

}  // namespace

DrawingRehearsal* DrawingRehearsal::create()
{
    return createAutoreleased<DrawingRehearsal>();
}

bool DrawingRehearsal::init()
{
    if (!Node::init()) return false;
    setName("DrawingRehearsal");
    setPosition(kOutOfSight, kOutOfSight);
    Texture2D* powerOfTwo = makeTexture(kPowerOfTwoSide, Texture2D::PixelFormat::RGBA8888);
    Texture2D* other = makeTexture(kOtherSide, Texture2D::PixelFormat::RGBA8888);
    Texture2D* glyphs = makeTexture(kPowerOfTwoSide, Texture2D::PixelFormat::AI88);

    // Each act is a child, hidden but in its one frame.
    auto addAct = [this](Node* act) {
        act->setVisible(false);
        addChild(act);
    };
    // Plain colour (a fade, a dialog's shade).
    addAct(LayerColor::create(Color4B(255, 255, 255, 255), kPowerOfTwoSide, kPowerOfTwoSide));
    // Particles: a particle system draws its source factor SRC_ALPHA as ONE (pictures are
    // premultiplied), so light that adds is (ONE, ONE).
    addAct(makeSprite(powerOfTwo, BlendFunc{BlendFunc::ONE, BlendFunc::ONE}));
    addAct(makeSprite(powerOfTwo, BlendFunc::ALPHA_PREMULTIPLIED));
    // A picture clipped to another's outline (the marinade on the meat), in three acts: the
    // stencil's clearing, its marking and the content drawn inside it.
    for (int part = 0; part < 3; ++part) {
        ClippingNode* clip =
            ClippingNode::create(part == 0 ? Node::create() : makeSprite(other, BlendFunc::ALPHA_PREMULTIPLIED));
        clip->setAlphaThreshold(0.5f);
        if (part == 2) clip->addChild(makeSprite(other, BlendFunc::ALPHA_PREMULTIPLIED));
        addAct(clip);
    }
    // Text.
    addAct(makeSprite(glyphs, BlendFunc::ALPHA_PREMULTIPLIED));
    // Drawn into pictures: the plate flattened, a bite, the drink in its glass and the glass's mask.
    RenderTexture* target = RenderTexture::create(kTargetSide, kTargetSide);
    for (const BlendFunc& blend : {BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ERASE, BlendFunc::DISABLE,
                                   BlendFunc{BlendFunc::ZERO, BlendFunc::SRC_ALPHA}}) {
        if (!target) break;
        DrawnIntoTexture* act = DrawnIntoTexture::create(target);
        if (!act) continue;
        Sprite* sprite = makeSprite(other, blend);
        sprite->setPosition(kTargetSide / 2.0f, kTargetSide / 2.0f);
        act->addChild(sprite);
        addAct(act);
    }
    return true;
}

void DrawingRehearsal::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void DrawingRehearsal::update(float)
{
    const std::vector<Node*>& acts = getChildren();
    if (nextAct > 0) acts[nextAct - 1]->setVisible(false);
    if (nextAct == acts.size()) {
        removeFromParent();
        return;
    }
    acts[nextAct++]->setVisible(true);
}
