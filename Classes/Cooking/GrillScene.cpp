// GrillScene: the grill, the bar's marks, the sizzle, flip, burn and finish, and Next. Steps that
// restart the bar run from actions, never from inside the bar's own callback.
#include "GrillScene.h"

#include "AppDelegate.h"
#include "AudioHelp.h"
#include "Dialog.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "ProgressBar.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

constexpr float kBarX = 480.0f;
constexpr float kBarRestY = 550.0f;
// The slide out starts 50 points above the rest height; _hideBar places the bar here whatever its
// position at that moment.
constexpr float kBarHideFromY = 600.0f;
constexpr float kBarSlideSeconds = 0.5f;
constexpr float kBurnPauseSeconds = 1.0f;
// These orders compare only among children of the same parent: kNetZ counts inside the grill,
// kFinishZ inside the content layer and kFinishParticleZ inside the UI layer.
constexpr int kNetZ = 10;
constexpr int kFinishZ = 10;
constexpr int kFinishParticleZ = 12;
constexpr int kFinishedFoodZ = 11;
constexpr std::uint8_t kDarkOpacity = 150;

ParticleSystem* addParticle(Node* parent, const char* file, const Vec2& position)
{
    ParticleSystem* particle = ParticleSystem::create(file);
    particle->setPosition(position);
    parent->addChild(particle);
    return particle;
}

Vec2 middleOfScreen()
{
    return Vec2(visibleSize.width / 2, visibleSize.height / 2);
}

const char* const kLightPicture = "content/common/light.png";

}  // namespace

void GrillScene::_addGrill()
{
    constexpr char kBackground[] = "content/package/bg1.jpg";
    constexpr char kGrill[] = "content/package/grill4.png";
    constexpr char kNet[] = "content/package/grill_net3.png";
    // Three large pictures: decoded side by side rather than one after another.
    TextureCache::getInstance()->addImages({kBackground, kGrill, kNet});
    // Shown when the food is done: decoded meanwhile instead of in that frame (6 ms).
    TextureCache::getInstance()->addImagesInBackground({kLightPicture});
    Sprite* background = Sprite::create(kBackground);
    TiskVisibleRect::setPosition(background, 480, 320, BORDER_NONE, BORDER_NONE);
    addChildToBGLayer(background);

    Sprite* grill = Sprite::create(kGrill);
    TiskVisibleRect::setPosition(grill, 480, 400, BORDER_NONE, BORDER_NONE);
    addChildToContentLayer(grill);

    Sprite* net = Sprite::create(kNet);
    net->setAnchorPoint(Vec2::ZERO);
    net->setPosition(Vec2::ZERO);
    grill->addChild(net, kNetZ, "net");

    // The position is in the grill picture's own coordinates, not the screen's. The fire takes the
    // default order, below kNetZ, so the net is drawn over it although it was added first.
    fireParticle = addParticle(grill, "particle/fire.plist", Vec2(960, 370));
}

// Call this before grilling starts: the first mark and the food's touch handler use guideLayer
// directly.
void GrillScene::_addSmokeAndGuide()
{
    smokeParticle = ParticleSystem::create("particle/smoke1.plist");
    TiskVisibleRect::setPosition(smokeParticle, 480, 200, BORDER_NONE, BORDER_NONE);
    addChildToContentLayer(smokeParticle);

    guideLayer = GuideLayer::create();
    addChildToUILayer(guideLayer);
}

// Serves both the first grilling and the restart after a burn. _resetBar has to come before
// beginProgress because it creates the bar on the first call. With 15 s the bar moves 0.03 / 15 =
// 1/500 of its length per update, so the first mark falls at about update 210 and the burn at
// about 350, which leaves some 140 updates for the tap.
void GrillScene::_beginRoast()
{
    flipCount = 0;
    roastStage = 0;
    _resetBar();
    progressBar->beginProgress(kGrillSeconds);
    // Held off while a loop carried in from an earlier scene still plays.
    AudioHelp::getInstance()->playLoopEffect(kGrillLoop);
    _startJitter();
}

void GrillScene::_startJitter()
{
    ui::Button* food = getFood();
    // Only the tagged jitter is stopped: after a burn this runs from inside the food's own action
    // sequence, which has to stay.
    food->stopActionByTag(kJitterTag);
    // The three moves add up to zero, so the food trembles around its place without drifting away.
    Action* jitter = RepeatForever::create(Sequence::create(
        {MoveBy::create(0.01f, Vec2(1, 1)), MoveBy::create(0.01f, Vec2(-2, -2)), MoveBy::create(0.01f, Vec2(1, 1))}));
    jitter->setTag(kJitterTag);
    food->runAction(jitter);
}

void GrillScene::_resetBar()
{
    // Created once and reused by later grillings. The face starts as face1 and changes to face2 at
    // the first mark and face3 at the second; beginProgress brings face1 back.
    if (!progressBar) {
        progressBar = ProgressBar::create("content/common/progress/bar_h.png", "content/common/progress/face1.png",
                                          "content/common/progress/face2.png", "content/common/progress/face3.png",
                                          ProgressBar::DIRECTION_HORIZONTAL);
        addChildToUILayer(progressBar);
        progressBar->stageCallback = [this](int value) { _onStage(value); };
    }
    progressBar->stopProgress();
    _showBar();
    progressBar->setPercentStage(kHalfDonePercent, kBurntPercent, 100);
}

// Puts the bar half a screen above its rest height and slides it down. With a visible height of
// 640 it goes from 550 + 320 = 870 to 550, before any border adaptation.
void GrillScene::_showBar()
{
    if (!progressBar) return;
    // Also cancels a slide out still under way, whose closing Hide would otherwise make the bar
    // vanish after it was shown again.
    progressBar->stopAllActions();
    TiskVisibleRect::setPositionAdapted(progressBar, kBarX, kBarRestY + visibleSize.height / 2, BORDER_NONE,
                                        BORDER_TOP);
    progressBar->setVisible(true);
    progressBar->runAction(EaseBackOut::create(MoveBy::create(kBarSlideSeconds, Vec2(0, -visibleSize.height / 2))));
}

void GrillScene::_hideBar()
{
    if (!progressBar) return;
    progressBar->stopAllActions();
    TiskVisibleRect::setPositionAdapted(progressBar, kBarX, kBarHideFromY, BORDER_NONE, BORDER_TOP);
    progressBar->runAction(Sequence::create(
        {EaseBackIn::create(MoveBy::create(kBarSlideSeconds, Vec2(0, visibleSize.height / 2))), Hide::create()}));
}

// Silences the loop, holds the bar and ends the food's actions, the jitter included. _resumeFry is
// the counterpart and starts a new jitter.
void GrillScene::_pauseFry()
{
    AudioHelp::getInstance()->stopLoopEffect();
    // As a node: the face holds where it stands.
    progressBar->pause();
    _hideBar();
    getFood()->stopAllActions();
}

void GrillScene::_resumeFry()
{
    AudioHelp::getInstance()->playLoopEffect(kGrillLoop);
    progressBar->resume();
    _showBar();
    _startJitter();
}

// Receives the bar's reports: 1 at the half-done mark, 2 at the burnt mark. The 3 sent at the
// bar's end matches no branch and is ignored.
void GrillScene::_onStage(int value)
{
    if (value == 1) {
        // After the flip the done side is up and stays.
        if (flipCount == 0) _doRoast(0.1f);
        ui::Button* food = getFood();
        food->setTouchEnabled(true);
        guideLayer->showGuideTap(food->getPosition(), 0.0f);
    } else if (value == 2) {
        _burn();
    }
}

// Called from within the bar's update, which still moves the face after its callbacks return. A
// restart made here directly would have its rewound face overwritten, hence the delayed sequence
// on the food.
void GrillScene::_burn()
{
    log("%s", kBurntLog);
    _showBurnt();
    roastStage = 0;
    guideLayer->removeGuide();
    uiLayout->hideNext();
    ui::Button* food = getFood();
    // A tap during the burn would reach _pauseFry, which stops all the food's actions and with
    // them the sequence that brings the raw food back.
    food->setTouchEnabled(false);
    // The sound, the sizzle and the bar go on until grilling begins again.
    food->runAction(Sequence::create({DelayTime::create(kBurnPauseSeconds), CallFunc::create([this] { _putBackRaw(); }),
                                      _dropAfterBurn(), CallFunc::create([this] { _beginRoast(); })}));
}

void GrillScene::_onFoodCallBack(Ref*, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) return;
    ++flipCount;
    // Has to precede _flip and _finish: it stops every action on the food and would cancel the
    // turn they start.
    _pauseFry();
    // Touch stays off until the bar next passes its first mark, so one side takes one tap and
    // flipCount does not pass 2 in a grilling.
    getFood()->setTouchEnabled(false);
    guideLayer->removeGuide();
    if (flipCount == 1) {
        _flip();
    } else if (flipCount == 2) {
        _finish();
    }
}

// The jump has no net movement, so the food lands where it left. Both quarter turns take 0.5 s,
// which puts the picture change at the top of the 1 s jump. The _doRoast there raises roastStage
// from 1 to 2.
void GrillScene::_flip()
{
    const float turnSeconds = kFlipSeconds / 2;
    getFood()->runAction(
        Sequence::create({Spawn::create({JumpBy::create(kFlipSeconds, Vec2::ZERO, kFlipJumpHeight, 1),
                                         // The done side comes up while the food is edge-on.
                                         Sequence::create({RotateBy::create(turnSeconds, _quarterTurn()),
                                                           CallFunc::create([this] { _doRoast(0.1f); }),
                                                           RotateBy::create(turnSeconds, _quarterTurn())})}),
                          CallFunc::create([this] {
                              // Rewinds the face to zero, so the second side gets a full run and
                              // both marks can fire again.
                              progressBar->beginProgress(kGrillSeconds);
                              _resumeFry();
                          })}));
}

// Next appears at once, while the food is still turning; the darkening and the light wait for the
// landing. _finishedPose is called here, as the sequence is built, so it cannot depend on anything
// _finishingTouches changes.
void GrillScene::_finish()
{
    AudioHelp::getInstance()->playEffect("finish.mp3");
    finishParticle = ParticleSystem::create("particle/finish.plist");
    finishParticle->setPosition(middleOfScreen());
    addChildToUILayer(finishParticle);
    uiLayout->showNextLayout(true);
    for (const FoodData& food : GameDataManager::getInstance()->finishedFoods) food.display();
    _hideBar();

    const float turnSeconds = kFlipSeconds / 2;
    getFood()->runAction(
        Sequence::create({Spawn::create({JumpBy::create(kFlipSeconds, Vec2::ZERO, kFlipJumpHeight, 1),
                                         Sequence::create({RotateBy::create(turnSeconds, _quarterTurn()),
                                                           RotateBy::create(turnSeconds, _quarterTurn())})}),
                          CallFunc::create([this] { _finishingTouches(); }), _finishedPose()}));
}

void GrillScene::_finishingTouches()
{
    // Loops over the members' addresses so that the members themselves become null and the getters
    // no longer return removed particles.
    for (ParticleSystem** particle : {&fireParticle, &smokeParticle}) {
        if (*particle) (*particle)->removeFromParent();
        *particle = nullptr;
    }

    Size window = Director::getInstance()->getWinSize();
    // The dark layer and the light share one order, and the light shows on top because it is added
    // later. The finished food's order is one higher, which lifts it above both when it is in the
    // content layer.
    LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, kDarkOpacity), window.width, window.height);
    contentLayer->addChild(dark, kFinishZ);

    Sprite* light = Sprite::create(kLightPicture);
    light->setPosition(middleOfScreen());
    contentLayer->addChild(light, kFinishZ);
    light->runAction(RepeatForever::create(RotateBy::create(2.0f, 180.0f)));

    // The call comes before the delay, so the first particle appears immediately and the next
    // after 13 s. The loop runs on the scene itself, apart from the food's actions.
    Action* rounds = RepeatForever::create(Sequence::create(
        {CallFunc::create([this] { _addRoundParticle(); }), DelayTime::create(kRoundParticleSeconds)}));
    rounds->setTag(kRoundParticleTag);
    runAction(rounds);

    if (finishParticle) finishParticle->setLocalZOrder(kFinishParticleZ);
    getFood()->setLocalZOrder(kFinishedFoodZ);
}

void GrillScene::_addRoundParticle()
{
    ParticleSystem* round = ParticleSystem::create("particle/round.plist");
    round->setPosition(middleOfScreen());
    round->setName(kRoundParticleName);
    // One comes every 13 s for as long as the scene stays: each goes once it has played out.
    round->setAutoRemoveOnFinish(true);
    addChildToUILayer(round);
}

// With three recorded foods the question still opens; with four the press goes straight to
// decoration. No step code is set until the player answers.
void GrillScene::onButtonCallback(ui::Button* button)
{
    if (button->getTag() != TAG_NEXT) {
        ExtensionScene::onButtonCallback(button);
        return;
    }
    // The food just grilled is already recorded.
    if (GameDataManager::getInstance()->finishedFoods.size() >= kFoodsForDecoration) {
        _goOn(NEXT_DECORATE, button);
        return;
    }
    Dialog* dialog = openQuestion(kQuestion, kSceneDialogSize);
    if (!dialog) return;
    // The first picture belongs to the positive answer and the second to the negative one,
    // matching the callbacks below. The RefPtr keeps the pressed button alive until an answer
    // hands it on.
    dialog->setSelectBtn(kDecorateButton, kCookButton);
    // The dialog lives on this scene's engine scene, so it cannot outlive this layer.
    RefPtr<ui::Button> pressed(button);
    dialog->positiveCallback = [this, pressed](void*) { _goOn(NEXT_DECORATE, pressed.get()); };
    dialog->negativeCallback = [this, pressed](void*) { _goOn(NEXT_PACKAGE_LOADING, pressed.get()); };
}

std::vector<std::string> GrillScene::dialogPictures() const
{
    return Dialog::pictures({kDecorateButton, kCookButton});
}

// Calls the base version by name: going through the virtual method would meet TAG_NEXT again and
// reopen the question. The code is stored first so that it is in place when the base handles the
// press.
void GrillScene::_goOn(int code, ui::Button* button)
{
    stepCode = code;
    ExtensionScene::onButtonCallback(button);
}
