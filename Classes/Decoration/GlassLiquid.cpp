// GlassLiquid: the level is in points of the liquid picture's height, and the liquid's vertical
// scale is what shows it on screen.
#include "GlassLiquid.h"

#include <algorithm>
#include <vector>

#include "PlateDrawing.h"
#include "engine/actions/FadeTo.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Holds the level arithmetic and the looks of a glass's liquid as free functions that keep no
// state of their own. The caller owns the height and the sprite pointers and passes them by
// reference, so a call can change the caller's fields. Children named "soda" and "bubble" are
// found by name, which lets the functions work on different holders.
const char* const kBubbles = "particle/soda.plist";
constexpr int kCupZ = 11;
constexpr int kStrawZ = 12;
// Below a fifth the liquid would vanish behind the glass's bottom edge.
constexpr float kLeastLiquidScale = 0.2f;

void placePourStream(Node* holder, const Sprite* liquid, float height)
{
    Node* soda = holder->getChildByName("soda");
    if (!soda) return;
    const float full = liquid->getContentSize().height;
    float y = full / 2.0f;
    // For a picture 300 points high, a level of 50 puts the stream at -30, a level of 200 at 100,
    // and a level above 280 at the fixed 150.
    if (height < 80.0f) {
        y = 120.0f - full / 2.0f;
    } else if (height <= full - 20.0f) {
        y = height - full / 2.0f + 50.0f;
    }
    soda->setPosition(liquid->getPositionX(), y);
}

}  // namespace

namespace GlassLiquid {

Sprite* createLiquid(const std::string& picture)
{
    Sprite* sprite = Sprite::create(picture);
    // Anchored at its bottom edge, the liquid sinks from the top when its y scale shrinks. The
    // offset of minus half the height centres the full picture on the origin.
    sprite->setAnchorPoint(Vec2(0.5f, 0.0f));
    sprite->setPosition(0.0f, -sprite->getContentSize().height / 2.0f);
    return sprite;
}

int stepLevel(Node* holder, Sprite* liquid, float& height, float speed)
{
    const float full = liquid->getContentSize().height;
    height = std::clamp(height + speed, 0.0f, full);
    // The cast drops the fraction, and an empty picture gives 0 instead of a division by zero.
    const int percent = full > 0.0f ? static_cast<int>(height * 100.0f / full) : 0;
    log("====percent===%d", percent);
    // The floor affects only the look: at 30 of 300 points the scale stays 0.2 while 10 is
    // returned.
    liquid->setScaleY(std::max(static_cast<float>(percent) / 100.0f, kLeastLiquidScale));
    placePourStream(holder, liquid, height);
    return percent;
}

bool isAtEnd(const Sprite* liquid, float height)
{
    // Ask this after a step, not before: a full glass is also at an end and would never start to
    // sink.
    return height >= liquid->getContentSize().height || height <= 0.0f;
}

int setPercent(Sprite* liquid, ClippingNode* clip, int percent, float& height)
{
    // A negative percent also removes the bubbles, so it has to be tested before the clamp turns
    // it into 0.
    if (percent < 0 && clip) clip->removeChildByName("bubble");
    percent = std::clamp(percent, 0, 100);
    if (!liquid) return percent;
    // The scale gets a tenth extra but the height does not: 50 percent of 300 points gives scale
    // 0.6 and height 150.
    liquid->setScaleY(static_cast<float>(percent) / 100.0f + 0.1f);
    height = liquid->getContentSize().height * static_cast<float>(percent) / 100.0f;
    return percent;
}

void addBubbles(ClippingNode* clip)
{
    if (!clip || clip->getChildByName("bubble")) return;
    ParticleSystem* bubbles = ParticleSystem::create(kBubbles);
    bubbles->setPosition(0.0f, -100.0f);
    clip->addChild(bubbles, 0, "bubble");
}

void addFinishedLook(Node* holder, Sprite*& cup, Sprite*& straw, const std::string& cupPicture,
                     const std::string& strawPicture, bool keepStraw)
{
    // The pointers belong to the caller and are filled on the first call, so later calls reuse the
    // same sprites.
    if (!cup) {
        cup = Sprite::create(cupPicture);
        cup->setPosition(0.0f, 0.0f);
        holder->addChild(cup);
    }
    if (!straw) {
        straw = Sprite::create(strawPicture);
        straw->setAnchorPoint(Vec2(0.95f, 0.0f));
        straw->setPosition(0.0f, 120.0f);
        holder->addChild(straw);
    }
    // The flip turns about the anchor near the picture's right edge, so the straw swings to the
    // other side of that point.
    if (!keepStraw) straw->setScaleX(-1.0f);
    cup->setLocalZOrder(kCupZ);
    straw->setLocalZOrder(kStrawZ);
}

void pourOver(ClippingNode* clip, Sprite*& liquid, const std::string& picture)
{
    if (!liquid) {
        liquid = createLiquid(picture);
        clip->addChild(liquid);
        return;
    }
    // The copy takes the old texture, place and scale before the liquid changes picture. Added
    // later, it lies over the new drink and fades to opacity 50 of 255 in two seconds.
    Sprite* old = Sprite::createWithTexture(liquid->getTexture());
    old->setAnchorPoint(liquid->getAnchorPoint());
    old->setPosition(liquid->getPosition());
    old->setScale(liquid->getScaleX(), liquid->getScaleY());
    clip->addChild(old);
    old->runAction(FadeTo::create(2.0f, 50));
    liquid->setTexture(picture);
}

void saveImage(Sprite* liquid, ClippingNode* clip)
{
    if (!liquid || !clip) return;
    const Size size = liquid->getContentSize();
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) return;
    Renderer* renderer = Director::getInstance()->getRenderer();
    texture->begin();
    const std::vector<Node*> children = clip->getChildren();
    for (Node* child : children) {
        const Vec2 place = child->getPosition();
        // Each child is drawn directly, without the clip's mask, at the bottom middle of the
        // canvas to suit the liquid's bottom anchor, and is then put back.
        child->setPosition(size.width / 2.0f, 0.0f);
        child->visit(renderer, Mat4::IDENTITY, true);
        child->setPosition(place);
    }
    PlateDrawing::finish(texture);
    if (!texture->saveToFile("water.png", true)) log("drink: could not save water.png");
}

}  // namespace GlassLiquid
