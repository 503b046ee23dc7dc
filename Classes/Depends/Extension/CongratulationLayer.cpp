// CongratulationLayer: one sequence on the layer times the steps; each step starts the actions of
// its pictures. Positions are design points adapted to the screen.
#include "CongratulationLayer.h"

#include "AudioHelp.h"
#include "ModalCover.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Plays an award show on a fixed timeline. init puts the pictures in their hidden or off-screen
// starting state, starts the bar and runs one sequence on the layer, whose callbacks start the
// later steps. The first three lengths below serve both as waits in that sequence and as durations
// of the matching actions, so changing one keeps wait and action together. With these values the
// trophy starts at 0.1 s, the light and text at 0.6 s and the ribbon at 2.6 s, and the layer goes
// at 5.6 s.
constexpr float kBarSeconds = 0.1f;
constexpr float kTrophySeconds = 0.5f;
constexpr float kFallSeconds = 2.0f;
constexpr float kRibbonSeconds = 3.0f;

Sprite* addPicture(Node* parent, const char* picture, float x, float y)
{
    Sprite* sprite = Sprite::create(picture);
    TiskVisibleRect::setPositionAdapted(sprite, x, y);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

CongratulationLayer* CongratulationLayer::create()
{
    return createAutoreleased<CongratulationLayer>();
}

bool CongratulationLayer::init()
{
    if (!Layer::init()) return false;
    addModalCover(this, 150);
    const float visibleHeight = Director::getInstance()->getVisibleSize().height;
    // Added before the trophy so that it is drawn behind it.
    light = addPicture(this, "content/award/light.png", 480.0f, 300.0f);
    light->setOpacity(0);
    trophy = addPicture(this, "content/award/trophy0.png", 480.0f, 200.0f);
    // With the anchor at the bottom middle, the trophy grows upward from its foot instead of
    // outward from its centre.
    trophy->setAnchorPoint(Vec2(0.5f, 0.0f));
    trophy->setOpacity(0);
    trophy->setScale(0.1f);
    // Starts 450 above the visible height and later falls by exactly that height. With a height of
    // 640 it goes from 1090 to 450, before any screen adaptation.
    text = addPicture(this, "content/award/text_c.png", 480.0f, visibleHeight + 450.0f);
    bar = addPicture(this, "content/award/bar.png", 480.0f, 160.0f);
    bar->setOpacity(0);
    // A tenth of the width but nine tenths of the height, so the growth shows mostly as widening.
    bar->setScale(0.1f, 0.9f);

    bar->runAction(Spawn::create({FadeIn::create(0.05f), ScaleTo::create(kBarSeconds, 1.0f)}));
    // The callbacks hold a bare pointer to the layer, which works because the layer itself runs
    // the sequence. RemoveSelf has to stay last: removal ends the sequence and anything after it.
    runAction(Sequence::create({DelayTime::create(kBarSeconds), CallFunc::create([this] { _showTrophy(); }),
                                DelayTime::create(kTrophySeconds), CallFunc::create([this] { _showLightAndText(); }),
                                DelayTime::create(kFallSeconds), CallFunc::create([this] { _showRibbon(); }),
                                DelayTime::create(kRibbonSeconds), RemoveSelf::create()}));
    return true;
}

void CongratulationLayer::_showTrophy()
{
    AudioHelp::getInstance()->playEffect("congratulations.mp3");
    trophy->runAction(
        Spawn::create({FadeIn::create(0.1f), EaseBackOut::create(ScaleTo::create(kTrophySeconds, 1.0f))}));
}

void CongratulationLayer::_showLightAndText()
{
    // The first half second brings the light up from 0; after that it swings between 255 and 180
    // once a second until the layer is removed.
    light->runAction(RepeatForever::create(
        Sequence::create({EaseBounceOut::create(FadeTo::create(0.5f, 255)), FadeTo::create(0.5f, 180)})));
    const float visibleHeight = Director::getInstance()->getVisibleSize().height;
    text->runAction(EaseBounceOut::create(MoveBy::create(kFallSeconds, Vec2(0.0f, -visibleHeight))));
}

void CongratulationLayer::_showRibbon()
{
    Sprite* ribbon = addPicture(this, "content/award/ribbon.png", 480.0f, 350.0f);
    // A zero-length ScaleTo jumps instead of gliding, so the ribbon flips every 0.3 s, about five
    // full cycles in the 3 s left.
    ribbon->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.0f, -1.0f), DelayTime::create(0.3f),
                                                              ScaleTo::create(0.0f, 1.0f), DelayTime::create(0.3f)})));
    ParticleSystem* ribbons = ParticleSystem::create("particle/ribbon0.plist");
    TiskVisibleRect::setPositionAdapted(ribbons, 500.0f, 450.0f);
    addChild(ribbons);
}
