// CupLayer: the glass's liquid rules (LiquidGlass) with the soda pictures, no touch and no sound,
// and bubbles from 60 % up.
#include "CupLayer.h"

#include <string>

using namespace engine;

namespace {

const char* const kBack = "content/make/soda/cup0.png";
const char* const kMask = "content/make/soda/cup_mask.png";
const char* const kLid = "content/make/soda/cup2.png";
const char* const kStraw = "content/make/soda/straw.png";

constexpr int kBubblingPercent = 59;  // bubbles above this

// The printed fronts are numbered from 1, so cup 0 gives cup1_1.png, whereas soda pictures use the
// flavour number as it is.
std::string frontPicture(int cup)
{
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
    _buildGlass(kBack, frontPicture(cup), kMask, sodaPicture(flavour));
    flavorIndex = flavour;
}

void CupLayer::addWater(float speed)
{
    waterSpeed = speed;
    resumeAddWater();
}

// Stops the step but keeps waterSpeed, so resumeAddWater goes on in the same direction.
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
    // There is no liquid until initWithIndex has built the glass.
    if (!liquid) return;
    const bool atEnd = _stepLevel();
    if (waterPercent > kBubblingPercent) _addBubbles();
    // Pausing comes last, so the step that reaches the end still gets its bubbles.
    if (atEnd) pauseAddWater();
}

void CupLayer::showFinished(bool keepStraw)
{
    _showFinished(kLid, kStraw, keepStraw);
}

void CupLayer::updateWater(int flavour)
{
    // Before the glass is built the flavour is not remembered either, so initWithIndex decides it.
    if (flavour == flavorIndex || !liquidClip) return;
    _pourOver(sodaPicture(flavour));
    flavorIndex = flavour;
}
