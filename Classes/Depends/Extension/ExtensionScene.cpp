// ExtensionScene: the three layers and the bar, the banner and Back-key registration while on
// stage, the leave-page question, and the draggable sprites' hooks.
#include "ExtensionScene.h"

#include "AdLoadingLayerBase.h"
#include "AdsLoadingScene.h"
#include "AdsManager.h"
#include "AppDelegate.h"
#include "AudioHelp.h"
#include "Dialog.h"
#include "DragNode.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "HomeScene.h"
#include "KeypadDispatchCenter.h"
#include "SceneManager.h"
#include "engine/director/Director.h"
#include "engine/input/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"

using namespace engine;

// Drops the observers registered with this scene as their target, so no notification is delivered
// to a destroyed scene.
ExtensionScene::~ExtensionScene()
{
    NotificationCenter::getInstance()->removeAllObservers(this);
}

bool ExtensionScene::init()
{
    if (!Layer::init()) return false;
    // The layers' z-orders decide before those of their children: a background node with z 500 is
    // still drawn beneath a content node with z 0.
    bgLayer = Layer::create();
    addChild(bgLayer, kBackgroundZ);
    contentLayer = Layer::create();
    addChild(contentLayer, kContentZ);
    uiLayer = Layer::create();
    addChild(uiLayer, kUIZ);
    uiLayout = GameUILayoutLayer::create();
    uiLayer->addChild(uiLayout);
    // Ranks the bar among the UI layer's children: a node added there with a z-order below 10 lies
    // under the buttons, one above 10 covers them.
    uiLayout->setLocalZOrder(kButtonBarZ);
    // Through the virtual hook, so a subclass's override hears the presses.
    uiLayout->buttonCallback = [this](ui::Button* button) { onButtonCallback(button); };
    // Read at each entry, so a subclass that wants no banner can clear it after this init and
    // before it enters the stage.
    showBanner = true;
    return true;
}

void ExtensionScene::onEnter()
{
    Layer::onEnter();
    // A dialog opens at a tap: its pictures are decoded and uploaded beforehand, off the frames.
    TextureCache::getInstance()->addImagesInBackground(dialogPictures());
    if (showBanner) AdsManager::getInstance()->showAds(ADS_BANNER);
    // Paired with removeDelegate in onExit. A scene that leaves and comes back registers anew, and
    // one off the stage hears no Back key.
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

std::vector<std::string> ExtensionScene::dialogPictures() const
{
    return Dialog::pictures();
}

void ExtensionScene::onExit()
{
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    Layer::onExit();
}

// The layer exists only after init. The node must not be null, since its z-order is read before it
// is added, so set that z-order beforehand.
void ExtensionScene::addChildToBGLayer(Node* node)
{
    bgLayer->addChild(node, node->getLocalZOrder());
}

void ExtensionScene::addChildToContentLayer(Node* node)
{
    contentLayer->addChild(node, node->getLocalZOrder());
}

void ExtensionScene::addChildToUILayer(Node* node)
{
    uiLayer->addChild(node, node->getLocalZOrder());
}

void ExtensionScene::onButtonCallback(ui::Button* button)
{
    GameUIEvent* dispatcher = GameUIEvent::getInstance();
    // The dispatcher is shared by all scenes and may still hold another scene's step code, so this
    // one's is written before every press is passed on.
    dispatcher->stepCode = stepCode;
    dispatcher->onButtonCallback(button->getTag());
}

// Removal runs neither callback, so closing a dialog this way answers nothing.
bool ExtensionScene::closeOpenDialog()
{
    Scene* running = Director::getInstance()->getRunningScene();
    Node* dialog = running ? running->getChildByTag(DIALOG_TAG) : nullptr;
    if (!dialog) return false;
    dialog->removeFromParent();
    return true;
}

Dialog* ExtensionScene::openQuestion(const std::string& text, const Size& size)
{
    return openDialog(size, text, DIALOG_YES_NO);
}

Dialog* ExtensionScene::openDialog(const Size& size, const std::string& text, int type)
{
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    if (!running) return nullptr;
    Dialog* dialog = Dialog::create(size, nullptr, type);
    if (!dialog) return nullptr;
    dialog->setContentText(text);
    // It goes on the running scene rather than on a layer of this one, because closeOpenDialog
    // searches that scene's direct children for the tag.
    running->addChild(dialog, DIALOG_TAG, DIALOG_TAG);
    dialog->setPosition(director->getVisibleOrigin());
    return dialog;
}

// The first Back press asks, and a second one takes the question away. Only the yes callback is
// set, so a no simply closes the dialog.
void ExtensionScene::onKeyBackClicked()
{
    if (closeOpenDialog()) return;
    if (Dialog* dialog = openQuestion("Are you sure you want to leave this page?")) {
        dialog->positiveCallback = [](void*) { _leavePage(); };
    }
}

void ExtensionScene::_leavePage()
{
    AudioHelp::getInstance()->stopLoopEffect();
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(true, nullptr, 0);
    // The scene change waits for the loading to finish. The callback captures nothing, so it does
    // not depend on this scene still being alive.
    AdLoadingLayerBase::loadingDoneCallback = [] {
        // Pushed scenes are popped first. Replacing alone would swap only the topmost and leave
        // the covered ones beneath the home scene.
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, -1);
    };
}

DragNode* ExtensionScene::_createDrageNode(const std::string& name, bool touch)
{
    // The name is used as given, without the resource folder, so a caller with a picture in that
    // folder passes localPath(name).
    DragNode* node = DragNode::create(name);
    if (!node) return nullptr;
    node->setLimitRect(Rect(0.0f, 90.0f, visibleSize.width, visibleSize.height));
    node->setTouchEnabled(touch);
    // The four callbacks keep a plain pointer to this scene and go through the virtual hooks, so a
    // subclass just overrides those it needs. The node must not report touches after the scene is
    // gone.
    node->touchBeginCallback = [this](DragNode* n, Vec2 p) { dragNodeTouchBegin(n, p); };
    node->touchMovedCallback = [this](DragNode* n, Vec2 p) { dragNodeTouchMoved(n, p); };
    node->touchEndedCallback = [this](DragNode* n, Vec2 p) { dragNodeTouchEnded(n, p); };
    node->clickedCallback = [this](DragNode* n, Vec2 p) { dragNodeClicked(n, p); };
    return node;
}
