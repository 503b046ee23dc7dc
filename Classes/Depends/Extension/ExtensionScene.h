// The base of every game scene (home, the cooking scenes, decoration, share): a layer with a
// background layer (z 0), a content layer (z 100) and a UI layer (z 200) holding the shared button
// bar, a resource folder, the step code that tells the button dispatcher where Next leads, the
// banner ad while on stage, the leave-page question on the Back key, and draggable sprites whose
// touches arrive at four hooks.
//
// A subclass's init calls ExtensionScene::init first (false on failure), then its own _initData
// (resource folder, step code), then builds its nodes through the add-child operations. Each
// subclass offers `create()` and `scene()`; scene() wraps create() in an engine scene named after
// the class (SceneManager::wrapInScene). While on stage the scene is registered for the Back key;
// a scene covered by a pushed one hears it again once that is popped.
#pragma once

#include <string>
#include <vector>

#include "KeypadDelegate.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine::ui {
class Button;
}
class Dialog;
class DragNode;
class GameUILayoutLayer;
class GuideLayer;

class ExtensionScene : public engine::Layer, public KeypadDelegate {
public:
    static constexpr int kBackgroundZ = 0;
    static constexpr int kContentZ = 100;
    static constexpr int kUIZ = 200;
    static constexpr int kButtonBarZ = 10;
    // The leave-page and quit questions.
    static constexpr engine::Size kDialogSize{600.0f, 330.0f};
    // The scenes' own questions and notices.
    static constexpr engine::Size kSceneDialogSize{651.0f, 456.0f};

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setExPath(const std::string& path) { exPath = path; }
    // The resource folder followed by `name`, with no separator added.
    std::string localPath(const std::string& name) const { return exPath + name; }
    const std::string& getExPath() const { return exPath; }

    // Add `node` with its own local z-order and no tag.
    void addChildToBGLayer(engine::Node* node);
    void addChildToContentLayer(engine::Node* node);
    void addChildToUILayer(engine::Node* node);

    // The leave-page question: closes an open dialog instead when there is one.
    void onKeyBackClicked() override;
    virtual void onNotificationCallback(engine::Ref* sender) { (void)sender; }
    // Hands the tag and this scene's step code to the dispatcher. Overrides call it for the tags
    // they leave to the dispatcher.
    virtual void onButtonCallback(engine::ui::Button* button);
    virtual void dragNodeTouchBegin(DragNode* node, engine::Vec2 point) { (void)node, (void)point; }
    virtual void dragNodeTouchMoved(DragNode* node, engine::Vec2 point) { (void)node, (void)point; }
    virtual void dragNodeTouchEnded(DragNode* node, engine::Vec2 point) { (void)node, (void)point; }
    virtual void dragNodeClicked(DragNode* node, engine::Vec2 point) { (void)node, (void)point; }

    engine::Layer* getBGLayer() const { return bgLayer; }
    engine::Layer* getContentLayer() const { return contentLayer; }
    engine::Layer* getUILayer() const { return uiLayer; }
    GameUILayoutLayer* getUILayout() const { return uiLayout; }
    int getStepCode() const { return stepCode; }

    // Opens a dialog of `size` and `type` with `text` on the running scene (z-order and tag
    // DIALOG_TAG, at the visible origin) and answers it. Null when it cannot be built.
    static Dialog* openDialog(const engine::Size& size, const std::string& text, int type);
    // A yes/no dialog, by default of the leave-page and quit questions' size.
    static Dialog* openQuestion(const std::string& text, const engine::Size& size = kDialogSize);
    // Removes the running scene's open dialog; false when there is none.
    static bool closeOpenDialog();

protected:
    ExtensionScene() = default;
    ~ExtensionScene() override;

    // A draggable sprite of `name` within the screen above y 90, reporting to the four hooks. The
    // caller adds it.
    DragNode* _createDrageNode(const std::string& name, bool touch);
    // The pictures of the dialogs this scene may open, loaded in the background as it enters: the
    // standard ones, unless a scene gives its buttons others.
    virtual std::vector<std::string> dialogPictures() const;

    // Children of this scene; the members only point to them.
    engine::Layer* bgLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Layer* contentLayer = nullptr;
    GameUILayoutLayer* uiLayout = nullptr;
    // The tap hint of the grill scenes; null elsewhere.
    GuideLayer* guideLayer = nullptr;
    std::string exPath;
    // −1 until a scene with a Next step sets it, so a stray Next changes no scene.
    int stepCode = -1;
    bool showBanner = false;

private:
    static void _leavePage();
};
