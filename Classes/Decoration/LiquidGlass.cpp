// LiquidGlass: the liquid's vertical scale is what shows the level on screen; the level itself is
// kept in points so a per-frame speed adds up exactly.
#include "LiquidGlass.h"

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

const char* const kBubbles = "particle/soda.plist";
// The liquid's clip sits at 0, so the glass front covers it; the finished cup covers the front,
// and the straw covers the cup.
constexpr int kFrontZ = 10;
constexpr int kCupZ = 11;
constexpr int kStrawZ = 12;
constexpr float kMaskAlphaThreshold = 0.5f;
// Below a fifth the liquid would vanish behind the glass's bottom edge.
constexpr float kLeastLiquidScale = 0.2f;

// Anchored at its bottom edge half its height below the glass's centre, so it grows upwards.
Sprite* createLiquid(const std::string& picture)
{
    Sprite* sprite = Sprite::create(picture);
    sprite->setAnchorPoint(Vec2(0.5f, 0.0f));
    // A liquid 200 high has its foot at -100 and its full surface at +100, so at scale 1 it is
    // centred on the glass.
    sprite->setPosition(0.0f, -sprite->getContentSize().height / 2.0f);
    return sprite;
}

}  // namespace

void LiquidGlass::_buildGlass(const std::string& backPicture, const std::string& frontPicture,
                              const std::string& maskPicture, const std::string& liquidPicture)
{
    backGlass = Sprite::create(backPicture);
    // The back glass and the clip share z-order 0, so the order of adding puts the liquid in front
    // of the back.
    addChild(backGlass);
    frontGlass = Sprite::create(frontPicture);
    addChild(frontGlass, kFrontZ);

    liquidClip = ClippingNode::create(Sprite::create(maskPicture));
    liquidClip->setAlphaThreshold(kMaskAlphaThreshold);
    liquid = createLiquid(liquidPicture);
    liquidClip->addChild(liquid);
    addChild(liquidClip, 0);

    setContentSize(frontGlass->getContentSize());
    // The glass starts full. waterHeight and waterPercent describe one level and have to change
    // together.
    waterHeight = liquid->getContentSize().height;
    waterPercent = 100;
}

bool LiquidGlass::_stepLevel()
{
    const float full = liquid->getContentSize().height;
    waterHeight = std::clamp(waterHeight + waterSpeed, 0.0f, full);
    // With a full height of 300, a level of 100 and a speed of -1.5, the level becomes 98.5 and
    // the percent 32, the fraction being dropped. The sign of waterSpeed decides between filling
    // and draining.
    waterPercent = full > 0.0f ? static_cast<int>(waterHeight * 100.0f / full) : 0;
    log("====percent===%d", waterPercent);
    // Only the picture stops at a fifth: at 15 percent the scale is 0.2, while the level keeps
    // falling to 0.
    liquid->setScaleY(std::max(static_cast<float>(waterPercent) / 100.0f, kLeastLiquidScale));
    _placePourStream();
    // Says whether the level stands at an end, not whether it just arrived: a full glass with
    // speed 0 answers true as well.
    return waterHeight >= full || waterHeight <= 0.0f;
}

void LiquidGlass::_placePourStream()
{
    Node* soda = getChildByName("soda");
    if (!soda) return;
    const float full = liquid->getContentSize().height;
    float y = full / 2.0f;
    // For a liquid 300 high, a level of 60 puts the stream at 120 - 150 = -30, a level of 200 at
    // 200 - 150 + 50 = 100, and a level above 280 at the fixed 150.
    if (waterHeight < 80.0f) {
        y = 120.0f - full / 2.0f;
    } else if (waterHeight <= full - 20.0f) {
        y = waterHeight - full / 2.0f + 50.0f;
    }
    soda->setPosition(liquid->getPositionX(), y);
}

void LiquidGlass::setWaterPercent(int percent)
{
    // Tested before the clamp, which turns a negative percent into 0 and would hide the difference
    // between "empty" and "empty without bubbles".
    if (percent < 0 && liquidClip) liquidClip->removeChildByName("bubble");
    waterPercent = std::clamp(percent, 0, 100);
    if (!liquid) return;
    // 50 percent shows at scale 0.6 and 100 percent at 1.1. waterHeight gets the level without the
    // extra tenth, so the next _stepLevel goes on from the true level.
    liquid->setScaleY(static_cast<float>(waterPercent) / 100.0f + 0.1f);
    waterHeight = liquid->getContentSize().height * static_cast<float>(waterPercent) / 100.0f;
}

void LiquidGlass::_addBubbles()
{
    // The name is the only record of the bubbles: once setWaterPercent has removed them, a later
    // call adds them again.
    if (!liquidClip || liquidClip->getChildByName("bubble")) return;
    ParticleSystem* bubbles = ParticleSystem::create(kBubbles);
    bubbles->setPosition(0.0f, -100.0f);
    liquidClip->addChild(bubbles, 0, "bubble");
}

void LiquidGlass::_showFinished(const std::string& cupPicture, const std::string& strawPicture, bool keepStraw)
{
    if (!cupSprite) {
        cupSprite = Sprite::create(cupPicture);
        cupSprite->setPosition(0.0f, 0.0f);
        addChild(cupSprite);
    }
    if (!strawSprite) {
        strawSprite = Sprite::create(strawPicture);
        strawSprite->setAnchorPoint(Vec2(0.95f, 0.0f));
        strawSprite->setPosition(0.0f, 120.0f);
        addChild(strawSprite);
    }
    // Passing keepStraw as true leaves the scale alone, so a straw mirrored by an earlier call
    // stays mirrored.
    if (!keepStraw) strawSprite->setScaleX(-1.0f);
    cupSprite->setLocalZOrder(kCupZ);
    strawSprite->setLocalZOrder(kStrawZ);
    _addBubbles();
    setWaterPercent(100);
}

void LiquidGlass::_pourOver(const std::string& picture)
{
    // For a first liquid there is nothing to fade. The clip must already exist, and the level
    // fields are left untouched.
    if (!liquid) {
        liquid = createLiquid(picture);
        liquidClip->addChild(liquid);
        return;
    }
    // The copy takes over texture, anchor, place and scale, so it covers the old liquid exactly at
    // its current level. It has to be made before the texture changes below.
    Sprite* old = Sprite::createWithTexture(liquid->getTexture());
    old->setAnchorPoint(liquid->getAnchorPoint());
    old->setPosition(liquid->getPosition());
    old->setScale(liquid->getScaleX(), liquid->getScaleY());
    // Added later at the same z-order, the copy draws over the liquid and uncovers the new picture
    // as it fades to opacity 50 of 255. It stays in the clip, so every pour adds one more layer.
    liquidClip->addChild(old);
    old->runAction(FadeTo::create(2.0f, 50));
    liquid->setTexture(picture);
}

void LiquidGlass::saveWaterImage()
{
    if (!liquid || !liquidClip) return;
    const Size size = liquid->getContentSize();
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) return;
    Renderer* renderer = Director::getInstance()->getRenderer();
    texture->begin();
    const std::vector<Node*> children = liquidClip->getChildren();
    for (Node* child : children) {
        const Vec2 place = child->getPosition();
        // The liquid is anchored at the middle of its bottom edge, so this point makes it fill the
        // picture from the bottom up. Every child is drawn from the same point and then put back,
        // which leaves the glass on screen unchanged.
        child->setPosition(size.width / 2.0f, 0.0f);
        // The children are visited directly and not through the clip, so the mask doesn't cut
        // them.
        child->visit(renderer, Mat4::IDENTITY, true);
        child->setPosition(place);
    }
    PlateDrawing::finish(texture);
    if (!texture->saveToFile("water.png", true)) log("drink: could not save water.png");
}
