// ChoosePackageScene: the grill intro (first food only), the open grill with net and fire, the four
// package buttons with their entrances and loops, and the choice.
#include "ChoosePackageScene.h"

#include <string>
#include <vector>

#include "AdLoadingLayerBase.h"
#include "AdsLoadingScene.h"
#include "AnimationHelp.h"
#include "AppDelegate.h"
#include "AudioHelp.h"
#include "ChooseBarbecueTypeScene.h"
#include "GameDataManager.h"
#include "SceneManager.h"
#include "StickFoodScene.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Set by _layNet and used by _showFire to find the net among the grill's children.
constexpr const char* kNetName = "net";

// One package button: its picture, where it lands (design points), from how many screens away it
// enters, and its loop once landed.
struct PackageButton {
    const char* picture;
    int tag;
    // Where the button's anchor point comes to rest; for a name tag that is its hanging point, not
    // its middle.
    Vec2 end;
    // In units of the visible size: {-1, 0} enters from one screen width to the left, {0, 1} from
    // one screen height above.
    Vec2 screensAway;
    // A name tag hangs from this point (points from its bottom-left corner) and squashes; a food
    // (no hanging point) jumps after this wait.
    Vec2 hangAt;
    float jumpWait;
    // Set for one entry only, so that the grill sound is started once and not by every button that
    // lands.
    bool startsGrillLoop;
};

// Each package has two buttons, a name tag and a food, with the same tag, so tapping either one
// chooses that package.
const PackageButton kButtons[] = {
    {"nametag1.png", PACKAGE_SKEWER, {0, 250}, {-1, 0}, {39, 4}, 0.0f, false},
    {"food1.png", PACKAGE_SKEWER, {300, 300}, {0, 1}, {}, 3.5f, false},
    {"nametag2.png", PACKAGE_BBQ, {980, 250}, {1, 0}, {360, 4}, 0.0f, false},
    {"food2.png", PACKAGE_BBQ, {640, 280}, {0, 1}, {}, 4.0f, true},
};

// The calls for the grill follow on from each other: 0 to 1 and 1 to 2 in the intro, then 2 to 3
// when the fire starts. Each part begins at the frame where the one before it ended.
Animate* grillFrames(const std::string& prefix, int from, int to, float seconds)
{
    return AnimationHelp::createAnimate(prefix, from, to, false, true, seconds, 1);
}

}  // namespace

ChoosePackageScene* ChoosePackageScene::create()
{
    return createAutoreleased<ChoosePackageScene>();
}

Scene* ChoosePackageScene::scene()
{
    return SceneManager::wrapInScene(create(), "ChoosePackageScene");
}

void ChoosePackageScene::_initData()
{
    setExPath("content/package/");
    itemSelected = false;
}

bool ChoosePackageScene::init()
{
    if (!ExtensionScene::init()) return false;
    // Must come before any localPath call, including those in _playIntro and _showGrill, because
    // it sets the folder.
    _initData();
    GameDataManager* data = GameDataManager::getInstance();
    if (data->enteredFromHome) {
        // The flag is used up here, so the next time this screen is made it goes straight to the
        // open grill unless the flag has been set again.
        data->enteredFromHome = false;
        _playIntro();
    } else {
        Sprite* backyard = Sprite::create(localPath("bg1.jpg"));
        TiskVisibleRect::setPosition(backyard, 480, 320);
        addChildToBGLayer(backyard);
        _showGrill(false);
    }
    return true;
}

void ChoosePackageScene::onEnter()
{
    ExtensionScene::onEnter();
    // The buttons come in after the grill's show: decoded meanwhile instead of in that frame.
    std::vector<std::string> buttons;
    // Taken from the same table and built with the same localPath as in _showItems, so the paths
    // loaded here are the ones the buttons ask for.
    for (const PackageButton& entry : kButtons) buttons.push_back(localPath(entry.picture));
    TextureCache::getInstance()->addImagesInBackground(buttons);
}

void ChoosePackageScene::_playIntro()
{
    // The loading layer is created later by an action, and nothing below waits for it. If an ad
    // does open, the layer pauses the director, and the intro is held until the ad closes.
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(true, nullptr, 0);

    Sprite* backyard = Sprite::create(localPath("bg0.jpg"));
    TiskVisibleRect::setPosition(backyard, 480, 320);
    addChildToBGLayer(backyard);
    Sprite* farGrill = Sprite::create(localPath("grill.png"));
    TiskVisibleRect::setPosition(farGrill, 460, 200);
    addChildToContentLayer(farGrill);

    // The zoom onto the grill; the close-up backyard takes over when it ends.
    backyard->runAction(Sequence::create(
        {DelayTime::create(0.5f), Spawn::create({ScaleTo::create(4.0f, 2.6f), MoveBy::create(4.0f, Vec2(0, -60))}),
         CallFunc::create([this, backyard] {
             // Runs at 4.5 s. The close-up is added before the zoomed picture is removed, so there
             // is no moment without a background.
             Sprite* close = Sprite::create(localPath("bg1.jpg"));
             TiskVisibleRect::setPosition(close, 480, 320);
             addChildToBGLayer(close);
             backyard->removeFromParent();
         })}));
    // Uses the same 0.5 s wait and 4 s zoom as the backyard, so both grow together. This far grill
    // removes itself at 4.5 s, after the close-up grill has appeared at about 3.9 s.
    farGrill->runAction(Sequence::create(
        {DelayTime::create(0.5f), Spawn::create({ScaleTo::create(4.0f, 3.6f), MoveBy::create(4.0f, Vec2(0, -320))}),
         RemoveSelf::create()}));

    // Called at once, not after the zoom: the waits inside _showGrill are counted from the same
    // start as the zoom.
    _showGrill(true);
}

void ChoosePackageScene::_showGrill(bool intro)
{
    const std::string frames = localPath("grill");
    // Without the intro the grill starts at picture 2, the one the intro's opening ends on, so
    // _showFire can go on from 2 to 3 in both cases.
    grill = Sprite::create(localPath(intro ? "grill0.png" : "grill2.png"));
    TiskVisibleRect::setPosition(grill, 480, 380);
    addChildToContentLayer(grill);
    if (!intro) {
        _layNet();
        _showFire();
        return;
    }
    // Hidden until the zoom has reached it; then the lid opens and the net goes on.
    grill->setOpacity(0);
    // The fade is so short that the grill simply appears at 3.9 s, while the far grill still
    // stands behind it. The net has to be laid before the fire starts at 4.2 s, because _showFire
    // looks for it to animate it.
    grill->runAction(Sequence::create({DelayTime::create(3.9f), FadeIn::create(0.01f), grillFrames(frames, 0, 1, 0.1f),
                                       CallFunc::create([this] {
                                           _layNet();
                                           AudioHelp::getInstance()->playEffect("openbox.mp3");
                                       }),
                                       grillFrames(frames, 1, 2, 0.1f), DelayTime::create(2.0f)}));
    // Runs on the scene with its own clock, so the fire does not wait for the 2 s delay that ends
    // the grill's sequence. Changing the timings above means checking this 4.2 s as well.
    runAction(Sequence::create({DelayTime::create(4.2f), CallFunc::create([this] { _showFire(); })}));
}

void ChoosePackageScene::_layNet()
{
    Sprite* net = Sprite::create(localPath("grill_net1.png"));
    // With the anchor at its bottom-left corner and position zero, the net's corner meets the
    // grill's corner.
    net->setAnchorPoint(Vec2::ZERO);
    net->setPosition(Vec2::ZERO);
    net->setName(kNetName);
    // Order 10 keeps the net above the fire, which _showFire adds later without an order of its
    // own.
    grill->addChild(net, 10);
}

void ChoosePackageScene::_showFire()
{
    ParticleSystem* fire = ParticleSystem::create("particle/fire.plist");
    // In the grill's own coordinates, since the fire is its child, and not in design points like
    // the positions set through TiskVisibleRect.
    fire->setPosition(632, 320);
    grill->addChild(fire);
    // The package buttons are created only here, half a second after the grill's last frames, on
    // both the intro and the direct path.
    grill->runAction(Sequence::create({grillFrames(localPath("grill"), 2, 3, 0.3f), DelayTime::create(0.5f),
                                       CallFunc::create([this] { _showItems(); })}));
    if (Node* net = grill->getChildByName(kNetName)) net->runAction(grillFrames(localPath("grill_net"), 1, 2, 1.0f));
}

void ChoosePackageScene::_showItems()
{
    for (const PackageButton& entry : kButtons) {
        const std::string picture = localPath(entry.picture);
        ui::Button* button = ui::Button::create(picture, picture, picture);
        button->setTag(entry.tag);
        button->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { _onItemCallBack(sender, type); });
        // A button takes no taps while it flies in; the callback after its entrance enables it.
        button->setEnabled(false);
        // A zero hanging point marks a food. It decides the anchor, the easing of the entrance and
        // the loop.
        const bool nameTag = entry.hangAt != Vec2::ZERO;
        if (nameTag) {
            const Size& size = button->getContentSize();
            // Turns the hanging point from points into a fraction of the picture: {39, 4} on a
            // picture of 390 by 80 would give (0.1, 0.05). This comes before the position is set,
            // because the position places the anchor, and the later squash then keeps this point
            // still.
            button->setAnchorPoint(Vec2(entry.hangAt.x / size.width, entry.hangAt.y / size.height));
        }
        addChildToUILayer(button);
        // On a 960-point-wide screen the first name tag gets (-960, 0): it starts 960 points left
        // of its place, and the move by -away brings it back exactly.
        const Vec2 away(entry.screensAway.x * visibleSize.width, entry.screensAway.y * visibleSize.height);
        TiskVisibleRect::setPosition(button, entry.end + away);

        ActionInterval* move = MoveBy::create(kEntranceSeconds, -away);
        ActionInterval* entrance = nameTag ? static_cast<ActionInterval*>(EaseBackOut::create(move))
                                           : static_cast<ActionInterval*>(EaseBounceOut::create(move));
        FiniteTimeAction* loop = nullptr;
        if (nameTag) {
            // Narrows the tag to 0.8 of its width and lets it spring back; with the wait, one
            // round takes 6 s.
            loop = Sequence::create({DelayTime::create(2.0f), EaseBounceOut::create(ScaleTo::create(2.0f, 0.8f, 1.0f)),
                                     EaseBackOut::create(ScaleTo::create(2.0f, 1.0f))});
        } else {
            // The jump has no offset, so the food lands where it started and does not drift over
            // many rounds. A round lasts 4 s for the first food and 4.5 s for the second, which
            // keeps them out of step.
            loop = Sequence::create({DelayTime::create(entry.jumpWait),
                                     CallFunc::create([] { AudioHelp::getInstance()->playEffect("grillfood.mp3"); }),
                                     JumpBy::create(0.5f, Vec2::ZERO, 80, 1)});
        }
        // The loop is first run when the entrance ends, many frames from now. Nothing else owns it
        // until then, so the callback holds this reference to keep it alive.
        RefPtr<FiniteTimeAction> heldLoop(loop);
        const bool startsGrillLoop = entry.startsGrillLoop;
        button->runAction(Sequence::create({entrance, CallFunc::create([button, heldLoop, startsGrillLoop] {
                                                button->setEnabled(true);
                                                button->runAction(RepeatForever::create(heldLoop.get()));
                                                // Not stopped when the scene is left: it plays on into the
                                                // following scenes.
                                                if (startsGrillLoop)
                                                    AudioHelp::getInstance()->playLoopEffect("BBQGrill.mp3");
                                            })}));
    }
}

void ChoosePackageScene::_onItemCallBack(Ref* sender, ui::Widget::TouchEventType type)
{
    // The scene stays up for kLeaveSeconds after a choice with its buttons still enabled, so
    // without the flag a second tap would start a second scene change.
    if (type != ui::Widget::TouchEventType::ENDED || itemSelected) return;
    auto* button = static_cast<ui::Button*>(sender);
    itemSelected = true;
    AudioHelp::getInstance()->playSelectedEffect();
    const int package = button->getTag();
    // Kept for the following screens: BarbecueList::chooseItem copies it into the food it records.
    GameDataManager::getInstance()->packageIndex = package;

    ParticleSystem* sparkle = ParticleSystem::create("particle/choose.plist");
    // The button's position is that of its anchor, so on a name tag the sparkle appears at the
    // hanging point. Being in the UI layer, it does not squash or jump with the button.
    sparkle->setPosition(button->getPosition());
    addChildToUILayer(sparkle);

    // The package is captured by value, so the delayed step does not depend on the button.
    runAction(Sequence::create({DelayTime::create(kLeaveSeconds), CallFunc::create([package] {
                                    if (package == PACKAGE_SKEWER) {
                                        SceneManager::replaceTheScene<StickFoodScene>(true, -1);
                                    } else {
                                        SceneManager::replaceTheScene<ChooseBarbecueTypeScene>(true, -1);
                                    }
                                })}));
}
