// CupLayer: the drink glass's liquid rules (GlassLiquid) with the soda pictures, no touch and no
// sound, and bubbles from 60 % up.
#include "CupLayer.h"

#include <string>

#include "GlassLiquid.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Builds a cup from stacked pictures and moves its liquid once per frame. initWithIndex has to
// come first, because it creates the liquid and the clip that the later calls hand to GlassLiquid.
// addWater then starts update, which stores the new percentage and unschedules itself when the
// level reaches its end.
const char* const kBack = "content/make/soda/cup0.png";
const char* const kMask = "content/make/soda/cup_mask.png";
const char* const kLid = "content/make/soda/cup2.png";
const char* const kStraw = "content/make/soda/straw.png";

constexpr int kFrontZ = 10;
constexpr float kMaskAlphaThreshold = 0.5f;
constexpr int kBubblingPercent = 59;  // bubbles above this

std::string frontPicture(int cup)
{
    // Cups count from 0 but their pictures from 1, so cup 0 uses cup1_1.png; a flavour number goes
    // into its file name unchanged.
    return "content/make/soda/cup/cup1_" + std::to_string(cup + 1) + ".png";
}

std::string sodaPicture(int flavour)
{
    return "content/make/soda/soda/soda" + std::to_string(flavour) + ".png";
}

}  // namespace

CupLayer* CupLayer::create()
{
    return createAutoreleased<CupLayer>();
}

void CupLayer::initWithIndex(int cup, int flavour)
{
    backGlass = Sprite::create(kBack);
    addChild(backGlass);
    frontGlass = Sprite::create(frontPicture(cup));
    // The z order of 10 keeps the printed front above the liquid clip, which is added later at 0.
    addChild(frontGlass, kFrontZ);

    liquidClip = ClippingNode::create(Sprite::create(kMask));
    liquidClip->setAlphaThreshold(kMaskAlphaThreshold);
    liquid = GlassLiquid::createLiquid(sodaPicture(flavour));
    liquidClip->addChild(liquid);
    addChild(liquidClip, 0);

    flavorIndex = flavour;
    setContentSize(frontGlass->getContentSize());
    // Measured once while the cup is full; stepping, setting a percentage and the end test all
    // take this height as their reference.
    waterHeight = liquid->getContentSize().height;
    waterPercent = 100;
}

void CupLayer::addWater(float speed)
{
    waterSpeed = speed;
    resumeAddWater();
}

void CupLayer::pauseAddWater()
{
    unscheduleUpdate();
    adding = false;
}

void CupLayer::resumeAddWater()
{
    scheduleUpdate();
    adding = true;
}

void CupLayer::update(float)
{
    if (!liquid) return;
    // The level moves first, so the bubble and end tests below see this frame's level.
    waterPercent = GlassLiquid::stepLevel(this, liquid, waterHeight, waterSpeed);
    if (waterPercent > kBubblingPercent) GlassLiquid::addBubbles(liquidClip);
    if (GlassLiquid::isAtEnd(liquid, waterHeight)) pauseAddWater();
}

void CupLayer::setWaterPercent(int percent)
{
    waterPercent = GlassLiquid::setPercent(liquid, liquidClip, percent, waterHeight);
}

void CupLayer::showFinished(bool keepStraw)
{
    GlassLiquid::addFinishedLook(this, cupSprite, strawSprite, kLid, kStraw, keepStraw);
    GlassLiquid::addBubbles(liquidClip);
    setWaterPercent(100);
}

void CupLayer::updateWater(int flavour)
{
    if (flavour == flavorIndex || !liquidClip) return;
    GlassLiquid::pourOver(liquidClip, liquid, sodaPicture(flavour));
    flavorIndex = flavour;
}

void CupLayer::saveWaterImage()
{
    GlassLiquid::saveImage(liquid, liquidClip);
}
