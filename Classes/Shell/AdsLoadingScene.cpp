// AdsLoadingScene: the pictures of the ad-loading screen and the dots' 1.2 s blink, in which the
// dots appear one after another 0.2 s apart and fade out together.
#include "AdsLoadingScene.h"

#include "AdsManager.h"
#include "AudioHelp.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const char* const kBackground = "loading/1136x768.jpg";
const char* const kWord = "loading/font/loading.png";
const char* const kDot = "loading/font/dot.png";

}  // namespace

AdsLoadingScene* AdsLoadingScene::create()
{
    return createAutoreleased<AdsLoadingScene>();
}

// Built from the same constants that init() draws with, so a picture added to the screen belongs
// in this list too.
std::vector<std::string> AdsLoadingScene::pictures()
{
    return {kBackground, kWord, kDot};
}

bool AdsLoadingScene::init()
{
    if (!AdLoadingLayerBase::init()) return false;
    Director* director = Director::getInstance();
    // Half the visible size is added to the visible origin because that origin need not be zero:
    // an origin of (0, 40) with a size of 960 × 640 gives (480, 360).
    Vec2 centre =
        director->getVisibleOrigin() + Vec2(director->getVisibleSize().width, director->getVisibleSize().height) / 2.0f;

    Sprite* background = Sprite::create(kBackground);
    background->setPosition(centre);
    addChild(background);

    Sprite* word = Sprite::create(kWord);
    TiskVisibleRect::setPositionAdapted(word, 400.0f, 150.0f, BORDER_NONE, BORDER_NONE);
    addChild(word);

    for (int i = 0; i < 3; ++i) {
        Sprite* dot = Sprite::create(kDot);
        TiskVisibleRect::setPositionAdapted(dot, 510.0f + 30.0f * i, 150.0f, BORDER_NONE, BORDER_NONE);
        // Starts transparent, otherwise the second and third dots would show at full strength
        // until their first fade-in, 0.2 s and 0.4 s later.
        dot->setOpacity(0);
        addChild(dot);
        float lead = 0.2f * i;
        // The hold shrinks by the lead and the closing pause grows by it, so each cycle lasts 1.2
        // s and the dots stay in step. The third dot (lead 0.4) fades in at 0.4 s, holds until 0.9
        // s, is gone at 1.0 s and starts again at 1.6 s.
        auto blinkForever = [dot, lead] {
            dot->runAction(
                RepeatForever::create(Sequence::create({FadeIn::create(0.1f), DelayTime::create(0.8f - lead),
                                                        FadeOut::create(0.1f), DelayTime::create(lead + 0.2f)})));
        };
        // The lead is waited out once, outside the endless repeat; inside it, the delay would
        // lengthen every cycle.
        dot->runAction(Sequence::create({DelayTime::create(lead), CallFunc::create(blinkForever)}));
    }
    return true;
}

void AdsLoadingScene::onEnter()
{
    AdLoadingLayerBase::onEnter();
    AudioHelp::getInstance()->pauseBackGroundMusic();
    AdsManager::getInstance()->setVisiable(ADS_BANNER, false);
}

// Undoes both changes of onEnter() before the base class leaves the stage.
void AdsLoadingScene::onExit()
{
    AudioHelp::getInstance()->resumeBackGroundMusic();
    AdsManager::getInstance()->setVisiable(ADS_BANNER, true);
    AdLoadingLayerBase::onExit();
}
