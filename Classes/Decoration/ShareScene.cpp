// ShareScene: the plate copy, bites and drinks, the album and e-mail pictures, and the three ways
// out (Back, Next, start over). Relies on the plate model for the plate and on the system-function
// bridge for the album, the storage folder and the mail.
#include "ShareScene.h"

#include "AdLoadingLayerBase.h"
#include "AdsLoadingScene.h"
#include "AppDelegate.h"
#include "AudioHelp.h"
#include "DecorateManager.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FileUtility.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "HomeScene.h"
#include "KeypadDispatchCenter.h"
#include "LumoSystemFunction.h"
#include "PlateDrawing.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

constexpr Vec2 kDrinkRectOrigin(83.0f, 458.0f);
constexpr Size kDrinkRectSize(100.0f, 100.0f);
constexpr const char* kTablePicture = "content/decoration/dec_bg.jpg";
constexpr const char* kTapHintPicture = "content/common/text_tap.png";
constexpr const char* kDrawPlateKey = "draw the plate";

}  // namespace

ShareScene* ShareScene::create()
{
    return createAutoreleased<ShareScene>();
}

Scene* ShareScene::scene()
{
    return SceneManager::wrapInScene(create(), "ShareScene");
}

const std::vector<std::string>& ShareScene::picturesToLoad()
{
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> names = {kTablePicture, kTapHintPicture};
        const std::vector<std::string>& bar = GameUILayoutLayer::shareLayoutPictures();
        names.insert(names.end(), bar.begin(), bar.end());
        return names;
    }();
    return pictures;
}

bool ShareScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    // Decoded together, on several threads, before the first sprite asks for one.
    TextureCache::getInstance()->addImages(picturesToLoad());

    background = Sprite::create(kTablePicture);
    if (background) {
        background->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
        addChildToBGLayer(background);
    }

    eatTouchLayer = EatLayer::create();
    addChildToUILayer(eatTouchLayer);
    eatTouchLayer->eatBeganCallback = [this](const Vec2& point, bool inDrinkRect) {
        onEatBeinCallback(point, inDrinkRect);
    };
    eatTouchLayer->eatEndedCallback = [this](const Vec2& point) { onEatEndCallback(point); };
    eatTouchLayer->setDrinkRect(
        Rect(TiskVisibleRect::getPositionAdapted(kDrinkRectOrigin, BORDER_NONE, BORDER_NONE), kDrinkRectSize));

    tapHint = Sprite::create(kTapHintPicture);
    if (tapHint) {
        addChildToUILayer(tapHint);
        TiskVisibleRect::setPositionAdapted(tapHint, 480.0f, 520.0f, BORDER_NONE, BORDER_TOP);
    }

    foodLayer = Layer::create();
    addChildToContentLayer(foodLayer);

    stepCode = NEXT_PACKAGE_LOADING;
    GameUIEvent::getInstance()->stepCode = NEXT_PACKAGE_LOADING;
    uiLayout->showShareUILayout(false);
    uiLayout->showNextLayout(true);
    return true;
}

void ShareScene::onEnter()
{
    ExtensionScene::onEnter();
    decorateManager = DecorateManager::getInstance();
    decorateManager->beginFinishedFood(foodLayer);
    schedule(
        [this](float) {
            if (!decorateManager->stepFinishedFood()) unschedule(kDrawPlateKey);
        },
        kDrawPlateKey);
}

void ShareScene::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged)
{
    if (decorateManager) decorateManager->completeFinishedFood();
    ExtensionScene::visit(renderer, parentTransform, parentTransformChanged);
}

void ShareScene::onExit()
{
    // A drink held while the screen goes never sees the touch that would end it.
    if (decorateManager) decorateManager->stopDrink();
    AudioHelp::getInstance()->stopDrinkEffect();
    ExtensionScene::onExit();
}

void ShareScene::onEatBeinCallback(const Vec2& point, bool inDrinkRect)
{
    (void)point;
    if (!inDrinkRect) return;
    decorateManager->doDrink();
    AudioHelp::getInstance()->playDrinkEffect();
}

void ShareScene::onEatEndCallback(const Vec2& point)
{
    if (tapHint) {
        tapHint->runAction(Sequence::create(
            {MoveBy::create(kHintLeaveSeconds, Vec2(-visibleSize.width, 0.0f)), RemoveSelf::create()}));
        tapHint = nullptr;
    }
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect("basic/eat.mp3");
    if (ParticleSystem* crumbs = ParticleSystem::create("particle/biting.plist")) {
        // One is added per bite; a finished one goes, so a long meal does not pile them up.
        crumbs->setAutoRemoveOnFinish(true);
        crumbs->setPosition(contentLayer->convertToNodeSpace(point));
        addChildToContentLayer(crumbs);
    }
    decorateManager->doEat(point);
    decorateManager->stopDrink();
    audio->stopDrinkEffect();
    if (decorateManager->finishedEat() && !uiLayout->eatAgainIsShow()) uiLayout->showEatAgainLayout(false, true);
}

void ShareScene::onButtonCallback(ui::Button* button)
{
    // Once the screen is leaving, a second way out in the same moment would act on the scene
    // beneath (pop it, or replace it).
    if (backClicked) return;
    const int tag = button->getTag();
    if (tag == TAG_BACK || tag == TAG_NEXT) backClicked = true;
    ExtensionScene::onButtonCallback(button);
    switch (tag) {
        case TAG_DOWNLOAD:
            _saveToAlbum(button);
            break;
        case TAG_EMAIL:
            _sendEmail(button);
            break;
        case TAG_AGAIN:
            _eatAgain(button);
            break;
        case TAG_NEXT:
            button->setEnabled(false);
            _clearPlay();
            // Nothing returns to the decoration scene beneath once the next food begins.
            SceneManager::dropCoveredScenesOnceSettled();
            break;
        case TAG_HOME:
            _askStartOver();
            break;
        default:
            break;
    }
}

void ShareScene::onKeyBackClicked()
{
    if (closeOpenDialog()) return;
    if (backClicked) return;
    backClicked = true;
    log("========ShareScene::onKeyBackClicked");
    AudioHelp::getInstance()->playPreviousEffect();
    SceneManager::popScene();
}

RenderTexture* ShareScene::getResultRender()
{
    if (decorateManager) decorateManager->completeFinishedFood();
    RenderTexture* texture =
        RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height),
                              Texture2D::PixelFormat::RGBA8888, DepthStencilFormat::DEPTH24_STENCIL8);
    if (!texture) {
        log("share: cannot make the screenshot");
        return nullptr;
    }
    // The glasses clip their liquid with the stencil, hence the depth-stencil buffer.
    texture->beginWithClear(0, 0, 0, 0);
    Renderer* renderer = Director::getInstance()->getRenderer();
    const Mat4 scene = getNodeToWorldTransform();
    bgLayer->visit(renderer, scene, true);
    contentLayer->visit(renderer, scene, true);
    PlateDrawing::finish(texture);
    return texture;
}

void ShareScene::_saveToAlbum(ui::Button* button)
{
    RenderTexture* shot = getResultRender();
    // Held for the write; the album writer only borrows it.
    RefPtr<Image> picture = shot ? shot->newImage(true) : nullptr;
    _pauseButton(button);
    LumoSystemFunction().saveToAlbum(
        picture.get(),
        [button](bool saved) {
            button->setEnabled(true);
            if (saved) {
                openDialog(kSceneDialogSize, kSavedText, DIALOG_OK);
            } else {
                openDialog(kNotSavedDialogSize, kNotSavedText, DIALOG_OK);
            }
        },
        kAlbumName);
}

void ShareScene::_sendEmail(ui::Button* button)
{
    LumoSystemFunction system;
    _pauseButton(button);
    const std::string storage = FileUtility::getStoragePath();
    const std::string path = storage + kScreenshotName;
    if (storage.empty()) {
        // The path would name the filesystem's root.
        log("share: no storage folder; the screenshot is not written");
    } else {
        RenderTexture* shot = getResultRender();
        Image* picture = shot ? shot->newImage(true) : nullptr;
        if (!picture || !picture->saveToFile(path, false)) log("share: cannot write the screenshot %s", path.c_str());
    }
    system.sendEmailAndFilePic(kMailSubject, kMailBody, path);
}

void ShareScene::_eatAgain(ui::Button* button)
{
    // Hidden, not disabled: the next showEatAgainLayout makes it visible and animates it again.
    button->setVisible(false);
    foodLayer->removeAllChildren();
    decorateManager->showFinishedFood(foodLayer);
}

void ShareScene::_askStartOver()
{
    Dialog* dialog = openDialog(kSceneDialogSize, kStartOverText, DIALOG_YES_NO);
    if (!dialog) return;
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    dialog->positiveCallback = [this](void*) {
        // Stays out of the Back-key routing: a Back during the ad screen would pop onto the
        // emptied plate.
        backClicked = true;
        _clearPlay();
        AdLoadingLayerBase::showLoading<AdsLoadingScene>(true, nullptr, 0);
        AdLoadingLayerBase::loadingDoneCallback = [] {
            SceneManager::popToRootScene();
            SceneManager::replaceTheScene<HomeScene>(true, -1);
        };
    };
    dialog->negativeCallback = [this](void*) {
        if (isRunning()) KeypadDispatchCenter::getInstance()->addDelegate(this);
    };
}

void ShareScene::_clearPlay()
{
    DecorateManager::getInstance()->reset();
    GameDataManager* play = GameDataManager::getInstance();
    play->stickItems.clear();
    play->finishedFoods.clear();
}

void ShareScene::_pauseButton(ui::Button* button)
{
    button->setEnabled(false);
    RefPtr<ui::Button> pressed(button);
    runAction(Sequence::create(
        {DelayTime::create(kButtonPauseSeconds), CallFunc::create([pressed] { pressed->setEnabled(true); })}));
}
