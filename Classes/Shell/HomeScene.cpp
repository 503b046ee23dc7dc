// HomeScene: the grill, the foods and the logo, the two home buttons and the quit question.
#include "HomeScene.h"

#include "ActionHelp.h"
#include "AdsManager.h"
#include "Analytics.h"
#include "AppDelegate.h"
#include "AudioHelp.h"
#include "DecorateManager.h"
#include "Dialog.h"
#include "GameDataManager.h"
#include "GameUILayoutLayer.h"
#include "LumoSystemFunction.h"
#include "PackageLoadingScene.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Builds the title screen from the pictures of its folder, then answers its two buttons and the
// Back key. init loads the whole picture batch before it makes the first sprite, then adds
// background, grill, foods, logo and particles in drawing order, and shows the buttons last. The
// smoke and the large fire carry these names because no member points to them: a press of Start
// finds them by name and removes them before it asks for the next scene.
constexpr const char* kSmokeName = "smoke1";
constexpr const char* kFireName = "fire3";

// Where the twelve foods sit, in food order (design points).
constexpr Vec2 kFoodPositions[] = {{570, 315}, {550, 275}, {530, 235}, {800, 256}, {930, 212}, {700, 185},
                                   {365, 135}, {445, 123}, {520, 110}, {710, 75},  {910, 135}, {900, 65}};

// The position counts in the parent's own coordinates, so the same numbers mean another place on a
// layer than on a sprite. The parent owns the particle; the returned pointer is for setting it up
// further.
ParticleSystem* addParticle(Node* parent, const char* file, const Vec2& position, float rotation = 0.0f)
{
    ParticleSystem* particle = ParticleSystem::create(file);
    particle->setPosition(position);
    particle->setRotation(rotation);
    parent->addChild(particle);
    return particle;
}

}  // namespace

HomeScene* HomeScene::create()
{
    return createAutoreleased<HomeScene>();
}

Scene* HomeScene::scene()
{
    return SceneManager::wrapInScene(create(), "HomeScene");
}

// Called in init ahead of the first localPath. picturesToLoad is static and cannot use the scene's
// path, so it spells out the same folder itself; the two have to agree.
void HomeScene::_initData()
{
    setExPath("content/home/");
}

const std::vector<std::string>& HomeScene::picturesToLoad()
{
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> names = {"start_bg.jpg", "grill0.png", "grill1.png",    "grill2.png",  "logo0.png",
                                          "logo1.png",    "logo2.png",  "btn_start.png", "btn_more.png"};
        // One picture for each food position, numbered from 1: twelve positions give 1.png to
        // 12.png, 21 names with the nine above. A position added to the table therefore needs a
        // picture with the next number.
        for (int number = 1; number <= static_cast<int>(std::size(kFoodPositions)); ++number) {
            names.push_back(std::to_string(number) + ".png");
        }
        // Runs after the numbered names are added, so they get the folder too: "1.png" becomes
        // "content/home/1.png".
        for (std::string& name : names) name = "content/home/" + name;
        return names;
    }();
    return pictures;
}

bool HomeScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    TextureCache::getInstance()->addImages(picturesToLoad());
    DecorateManager::getInstance()->reset();

    Sprite* background = Sprite::create(localPath("start_bg.jpg"));
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(background);

    _addGrill();
    _addFoods();
    _addLogo();

    ParticleSystem* smoke = addParticle(contentLayer, "particle/smoke1.plist", Vec2(600, 150));
    smoke->setName(kSmokeName);
    ParticleSystem* fire = addParticle(contentLayer, "particle/fire3.plist", Vec2(650, 240));
    fire->setName(kFireName);

    AudioHelp::getInstance()->playBackGroundMusic("bg_music.mp3");
    uiLayout->showHomeUILayout(true);
    showBanner = false;
    return true;
}

void HomeScene::_addGrill()
{
    // Plain layer coordinates: the grill keeps its place on any screen width.
    const Vec2 grillAt(640, 90);
    Sprite* back = Sprite::create(localPath("grill0.png"));
    back->setPosition(grillAt);
    addChildToContentLayer(back);
    // A child of the back piece, so it is drawn with that piece and stays behind the middle and
    // front ones.
    addParticle(back, "particle/fire.plist", Vec2(600, 400), 10.0f);
    Sprite* middle = Sprite::create(localPath("grill1.png"));
    middle->setPosition(grillAt);
    addChildToContentLayer(middle);
    Sprite* front = Sprite::create(localPath("grill2.png"));
    front->setPosition(grillAt);
    // Siblings of equal order are drawn in the order they were added, so without the 10 the foods,
    // smoke and fire added later would cover the front piece.
    front->setLocalZOrder(10);
    addChildToContentLayer(front);
}

// The number picks the picture and also the start delay, so it has to advance in step with the
// table. Food 1 starts shaking after 0.01 s and food 12 after 0.12 s, which keeps them from moving
// as one. Each is placed before its shake starts, because the moves are relative.
void HomeScene::_addFoods()
{
    int number = 1;
    for (const Vec2& at : kFoodPositions) {
        Sprite* food = Sprite::create(localPath(std::to_string(number) + ".png"));
        addChildToContentLayer(food);
        TiskVisibleRect::setPosition(food, at.x, at.y, BORDER_NONE, BORDER_NONE);
        // A 0.11 s shake that returns to its place, each food a little after the one before.
        ActionHelp::repeatForeverAfter(
            food, 0.01f * static_cast<float>(number),
            Sequence::create({MoveBy::create(0.03f, Vec2(1, 1)), MoveBy::create(0.05f, Vec2(-2, -2)),
                              MoveBy::create(0.03f, Vec2(1, 1))}));
        ++number;
    }
}

void HomeScene::_addLogo()
{
    Sprite* logo = Sprite::create(localPath("logo0.png"));
    addChildToUILayer(logo);
    // One screen width to the left of its place; it slides in and settles at (320, 480).
    TiskVisibleRect::setPositionAdapted(logo, 320 - visibleSize.width, 480, BORDER_NONE, BORDER_NONE);
    // The flames and the title are children of the logo, placed in its coordinates, so they slide
    // in along with it.
    addParticle(logo, "particle/fire2.plist", Vec2(240, 150), -5.0f);
    Sprite* flame = Sprite::create(localPath("logo2.png"));
    flame->setPosition(500, 180);
    logo->addChild(flame);
    Sprite* title = Sprite::create(localPath("logo1.png"));
    title->setPosition(240, 130);
    logo->addChild(title);
    // The move is relative and one visible width long, which undoes the offset above: at a width
    // of 960 the requested x is -640, and 960 to the right brings it to 320. It arrives 1.5 s
    // after the action starts.
    logo->runAction(Sequence::create(
        {DelayTime::create(0.5f), EaseBackOut::create(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)))}));
}

void HomeScene::_showParticle()
{
    ParticleSystem* sparkle = ParticleSystem::create("particle/dress.plist");
    sparkle->setPosition(0, visibleSize.height * 0.8f);
    addChild(sparkle, 5);
    AudioHelp::getInstance()->playEffect("particles_sparkle.mp3");
    auto bob = RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(0, 40)), MoveBy::create(0.5f, Vec2(0, -40))}));
    sparkle->runAction(bob);
    // The next crossing is scheduled on the scene before the sparkle removes itself (removal
    // stops the sparkle's own actions).
    sparkle->runAction(Sequence::create(
        {MoveBy::create(10.0f, Vec2(visibleSize.width, 0)), CallFunc::create([this] {
             runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create([this] { _showParticle(); })}));
         }),
         RemoveSelf::create()}));
}

void HomeScene::onEnter()
{
    // Cleared before the base class enters, so that step already sees false; the banner itself is
    // removed after it.
    showBanner = false;
    ExtensionScene::onEnter();
    AdsManager::getInstance()->removeAds(ADS_BANNER);
}

void HomeScene::onButtonCallback(ui::Button* button)
{
    ExtensionScene::onButtonCallback(button);
    // Further presses of this button are held off for kButtonPauseSeconds, which the bar itself
    // does not do. The other button stays as it was.
    button->setEnabled(false);
    // The delayed step runs on the scene, not on the button, so it holds a counted reference that
    // keeps the button alive until then.
    RefPtr<ui::Button> pressed(button);
    runAction(Sequence::create(
        {DelayTime::create(kButtonPauseSeconds), CallFunc::create([pressed] { pressed->setEnabled(true); })}));

    switch (button->getTag()) {
        case TAG_PLAY:
            AudioHelp::getInstance()->playStartEffect();
            // Must be set before the package-loading scene is made: its init reads the flag to
            // choose between the full picture set and the short one for another food.
            GameDataManager::getInstance()->enteredFromHome = true;
            for (const char* name : {kSmokeName, kFireName}) {
                // A second press of Start during the scene change finds no particle under these
                // names, hence the check.
                if (Node* particle = contentLayer->getChildByName(name)) particle->removeFromParent();
            }
            SceneManager::replaceTheScene<PackageLoadingScene>(true, -1);
            break;
        case TAG_MORE:
            LumoSystemFunction().showMoreGame();
            break;
        default:
            break;
    }
}

void HomeScene::onKeyBackClicked()
{
    // Closing a dialog uses up the key press, so pressing Back twice opens the quit question and
    // closes it again instead of stacking another one.
    if (closeOpenDialog()) return;
    if (Dialog* dialog = openQuestion("Are you sure you want to quit the game?")) {
        dialog->positiveCallback = [](void*) {
            // The session is closed before the director is told to end.
            Analytics::getInstance()->endSession();
            Director::getInstance()->end();
        };
    }
}
