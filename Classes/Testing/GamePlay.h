// A scripted player for benches and tests (the game bench, the repeated-meals test): one whole
// meal through the real scenes with injected touches, as a child would play it (Start, the
// barbecue package, marinated meat, the five jars, a food left to burn and then grilled, many
// decorations, a plate eaten bite by bite, and Home to start over), every frame recorded by the
// caller's `Frame` hook. Touch points are found the way a player sees them: where the node is
// drawn. A step that does not come within its time says where the play got stuck.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DecTypeScrollView.h"
#include "DecorateScene.h"
#include "Dialog.h"
#include "DragNode.h"
#include "ExpandScrollView.h"
#include "GameUILayoutLayer.h"
#include "GrillScene.h"
#include "ItemButton.h"
#include "ItemScrollView.h"
#include "RoastMeatScene.h"
#include "SaltMeatScene.h"
#include "ScrollIntoView.h"
#include "ShareScene.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Button.h"

namespace testplay {

// Game time moves only when a step calls frame_, so every wait is a count of frames at 60 to the
// second and a run does not depend on the clock. Each step first waits for the scene that the step
// before it leads to, then looks up its nodes there. Steps answer false through fail, which
// records the reason, and the callers pass that false straight up.
class GamePlay {
public:
    using Frame = std::function<void()>;

    // `frame` runs one frame (and records it); `segment` names what the frames that follow show.
    GamePlay(engine::FrameDriver& driver, Frame frame, std::function<void(const std::string&)> segment)
        : driver_(driver), frame_(std::move(frame)), segment_(std::move(segment))
    {
    }

    // Holds the first failure for the life of the object; no later meal clears it.
    const std::string& getError() const { return error_; }

    // Frames until Home takes taps (the launch already requested the loading screen).
    bool reachHome()
    {
        segment_("start-up");
        return expectScene("HomeScene", 20.0f);
    }

    // One meal from Home back to Home; false (with getError) where it got stuck.
    bool playMeal(int decorations, int bites)
    {
        // The driver keeps every log line; a meal needs only its own (the last meal's would pile up).
        driver_.log().clear();
        // The order is the game's own: && runs left to right, and the first false skips the rest,
        // since each later step would look for a scene that never comes. The last wait covers the
        // change back to Home after share has answered the dialog.
        return home() && choosePackage() && chooseMeat() && marinate() && grill() && decorate(decorations) &&
               share(bites) && expectScene("HomeScene", 15.0f);
    }

private:
    static engine::Director* director() { return engine::Director::getInstance(); }
    static std::string runningName()
    {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? scene->getName() : std::string();
    }
    template <class T>
    static T* find(engine::Node* root, const std::function<bool(T*)>& match = nullptr)
    {
        // Depth-first search that tests a node before its children, so the first hit in child
        // order wins. A node of the right type that fails the match is still searched beneath. A
        // null root answers null, which lets callers pass a scene that may not exist.
        if (!root) return nullptr;
        if (T* typed = dynamic_cast<T*>(root); typed && (!match || match(typed))) return typed;
        for (engine::Node* child : root->getChildren()) {
            if (T* found = find<T>(child, match)) return found;
        }
        return nullptr;
    }
    template <class T>
    static T* inScene()
    {
        return find<T>(director()->getRunningScene());
    }
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        // Half the content size is the centre in the node's own space; converting it to world
        // space takes in the scale and position of its parents. A node of 200 by 80 is touched at
        // its local point (100, 40).
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    bool fail(const std::string& what)
    {
        // Later failures do not overwrite the first one, which is closest to the cause. The
        // running scene's name is read at this moment, and the constant false lets a caller write
        // `return fail(...)`.
        if (error_.empty()) error_ = what + " (running: " + runningName() + ")";
        return false;
    }
    void frames(float seconds)
    {
        // Adding a half rounds to the nearest frame, so a float product just under a whole number
        // does not lose one: 0.4 s gives 24.5, cut to 24 frames.
        const int count = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < count; ++i) frame_();
    }
    bool until(const std::function<bool()>& done, float seconds, const std::string& what)
    {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // With 5 s, up to 300 frames run and the condition gets one last test after the 300th
        // before the wait fails.
        for (int i = 0; !done(); ++i) {
            if (i >= static_cast<int>(seconds * 60.0f))
                return fail("waited " + std::to_string(seconds) + " s for " + what);
            frame_();
        }
        return true;
    }
    bool expectScene(const std::string& name, float seconds)
    {
        // Both tests are needed: a scene that has the right name but is still entering does not
        // count as arrived.
        return until([&] { return !director()->isInTransition() && runningName() == name; }, seconds, name);
    }
    void tap(const engine::Vec2& at)
    {
        // Down and up fall in separate frames, so the game runs once with the finger held, and
        // once more after the release.
        driver_.touchDown(at);
        frame_();
        driver_.touchUp(at);
        frame_();
    }
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 12)
    {
        driver_.touchDown(from);
        frame_();
        for (int k = 1; k <= steps; ++k) {
            // The finger moves in equal parts, and at k == steps the factor is exactly 1, so it
            // already stands on `to` when it lifts. With 12 steps a drag takes 14 frames: one for
            // the press, 12 for the moves, one for the release.
            driver_.touchMove(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
            frame_();
        }
        driver_.touchUp(to);
        frame_();
    }
    bool pressBarButton(int tag)
    {
        auto* scene = inScene<ExtensionScene>();
        engine::Node* button = scene && scene->getUILayout() ? scene->getUILayout()->getButton(tag) : nullptr;
        // Only presence and visibility are checked here. Where a button may still be disabled,
        // marinate and grill wait on barButtonShown first.
        if (!button || !button->isVisible()) return fail("no bar button " + std::to_string(tag));
        tap(centreOf(button));
        return true;
    }
    bool barButtonShown(int tag) const
    {
        auto* scene = inScene<ExtensionScene>();
        engine::Node* button = scene && scene->getUILayout() ? scene->getUILayout()->getButton(tag) : nullptr;
        auto* asButton = dynamic_cast<engine::ui::Button*>(button);
        // A node that is not an engine button has no enabled state to ask for, so being visible is
        // enough for it.
        return button && button->isVisible() && (!asButton || asButton->isEnabled());
    }
    // The yes of the dialog on the running scene.
    bool answerYes()
    {
        if (!until([] { return director()->getRunningScene()->getChildByTag<Dialog>(DIALOG_TAG) != nullptr; }, 2.0f,
                   "a dialog")) {
            return false;
        }
        frames(0.5f);  // it pops up
        auto* dialog = director()->getRunningScene()->getChildByTag<Dialog>(DIALOG_TAG);
        // The label is only the text; its parent is the node tapped. A dialog with no positive
        // label, or a label without a parent, ends in the failure below.
        engine::Node* yes = dialog->getPositiveBtnLabel() ? dialog->getPositiveBtnLabel()->getParent() : nullptr;
        if (!yes) return fail("a dialog without a yes");
        tap(centreOf(yes));
        return true;
    }

    bool home()
    {
        segment_("HomeScene: grill, foods, fire and smoke particles");
        frames(4.0f);
        segment_("");
        return pressBarButton(TAG_PLAY);
    }

    std::vector<engine::ui::Button*> packageButtons() const
    {
        std::vector<engine::ui::Button*> buttons;
        if (auto* scene = inScene<ExtensionScene>()) {
            // Only direct children of the UI layer are taken, in child order, and choosePackage
            // relies on that order for its index.
            for (engine::Node* child : scene->getUILayer()->getChildren()) {
                if (auto* button = dynamic_cast<engine::ui::Button*>(child)) buttons.push_back(button);
            }
        }
        return buttons;
    }
    bool choosePackage()
    {
        if (!expectScene("ChoosePackageScene", 10.0f)) return false;
        auto ready = [this] {
            std::vector<engine::ui::Button*> buttons = packageButtons();
            // Exactly four are demanded, so that index 3 below exists, and all must be enabled
            // before the tap.
            if (buttons.size() != 4) return false;
            for (engine::ui::Button* button : buttons) {
                if (!button->isEnabled()) return false;
            }
            return true;
        };
        if (!until(ready, 12.0f, "the packages")) return false;
        frames(0.4f);
        tap(centreOf(packageButtons()[3]));  // the barbecue package's food
        return true;
    }

    bool chooseMeat()
    {
        if (!expectScene("ChooseBarbecueTypeScene", 5.0f)) return false;
        frames(2.0f);
        auto* choice = inScene<ExtensionScene>();
        engine::Node* marinated = choice->getUILayer()->getChildByName("nametag0");
        if (!marinated) return fail("no marinated-meat button");
        tap(centreOf(marinated));
        frames(3.5f);
        auto* meat = find<ItemButton>(choice->getContentLayer());
        if (!meat) return fail("no meat list");
        // The tap goes to the item's local origin, not to half its size as centreOf would;
        // decorate taps its list cells at the same point.
        tap(meat->convertToWorldSpace(engine::Vec2::ZERO));
        return true;
    }

    bool marinate()
    {
        if (!expectScene("SaltMeatScene", 5.0f)) return false;
        frames(1.6f);
        auto* scene = inScene<SaltMeatScene>();
        const engine::Node* bowl = scene->getBowl();
        for (int jar = 0; jar < SaltMeatScene::JAR_COUNT; ++jar) {
            DragNode* node = scene->getJar(static_cast<SaltMeatScene::Jar>(jar));
            // A position is given in the parent's space, so the parent converts it, not the node
            // itself. Jar and bowl are both read afresh for each drag.
            drag(node->getParent()->convertToWorldSpace(node->getPosition()),
                 bowl->getParent()->convertToWorldSpace(bowl->getPosition()));
            frames(0.5f);
        }
        // The scene's own count decides, not the number of drags made, so a jar that missed the
        // bowl shows up here as a timeout.
        if (!until([scene] { return scene->getAddedCount() == SaltMeatScene::JAR_COUNT; }, 12.0f, "five jars")) {
            return false;
        }
        if (!until([this] { return barButtonShown(TAG_NEXT); }, 5.0f, "Next after marinating")) return false;
        return pressBarButton(TAG_NEXT);
    }

    bool grill()
    {
        if (!expectScene("RoastMeatScene", 5.0f)) return false;
        auto* scene = inScene<GrillScene>();
        auto burns = [this] { return driver_.log().count(GrillScene::kBurntLog); };
        // Burning is noticed by its log line. Counting from this baseline means that only a line
        // written after this point ends the wait.
        const std::size_t before = burns();
        segment_("RoastMeatScene: the food grills until it burns");
        if (!until([&] { return burns() > before; }, 20.0f, "the food to burn")) return false;
        frames(1.0f);
        segment_("");
        // Grilled properly: a tap at each side's first mark.
        for (int side = 0; side < 2; ++side) {
            // The food must accept touches again before each side's tap. The pause after the tap
            // outlasts the flip by 0.1 s, so the check for the second side is not made in the
            // middle of it.
            if (!until([scene] { return scene->getFood()->isTouchEnabled(); }, 15.0f, "the food to take a tap")) {
                return false;
            }
            tap(centreOf(scene->getFood()));
            frames(GrillScene::kFlipSeconds + 0.1f);
        }
        if (!until([this] { return barButtonShown(TAG_NEXT); }, 8.0f, "Next after grilling")) return false;
        if (!pressBarButton(TAG_NEXT)) return false;
        return answerYes();  // to decoration
    }

    // Scrolls the list so that `node` stands in it, then taps `local`, a point of the node.
    void tapInList(ExpandScrollView* view, engine::Node* node, const engine::Vec2& local)
    {
        scrollIntoView(view, node);
        // The world point is worked out after scrolling, because the scroll moves the node; taken
        // earlier, it would hit whatever now stands at the old place.
        tap(node->convertToWorldSpace(local));
    }
    bool decorate(int decorations)
    {
        if (!expectScene("DecorateScene", 8.0f)) return false;
        frames(1.6f);
        auto* scene = inScene<DecorateScene>();
        const std::vector<DecorateTypeConfigData>& records = scene->getTypeBar()->getRecords();
        segment_("DecorateScene: decorations going on the plate");
        int placed = 0;
        // Goes on to the next type when a list runs out: with 25 wanted and ten items per type,
        // the types give 10, 10 and 5. If all types run out first, the step carries on with fewer.
        for (std::size_t type = 0; type < records.size() && placed < decorations; ++type) {
            ExpandScrollView* bar = scene->getTypeBar()->getScrollView();
            engine::Node* icon = bar->getInnerContainer()->getChildByTag(static_cast<int>(type));
            if (!icon) continue;
            tapInList(bar, icon, engine::Vec2(icon->getContentSize().width, icon->getContentSize().height) / 2.0f);
            frames(1.0f);
            // Fetched anew after each icon tap and its one-second wait, since the list shown
            // depends on the chosen type.
            ItemScrollView* list = scene->getItemList();
            if (!list) continue;
            for (int item = 0; placed < decorations; ++item) {
                // Cells are found by tag, counted from 0, and the first missing tag ends this
                // type.
                engine::Node* cell = list->getScrollView()->getInnerContainer()->getChildByTag(item);
                if (!cell) break;
                tapInList(list->getScrollView(), cell, engine::Vec2::ZERO);
                frames(0.2f);
                ++placed;
            }
        }
        segment_("DecorateScene: a plate with many decorations");
        frames(4.0f);
        segment_("");
        return pressBarButton(TAG_NEXT);
    }

    bool share(int bites)
    {
        if (!expectScene("ShareScene", 10.0f)) return false;
        frames(1.0f);
        segment_("ShareScene: the plate eaten bite by bite");
        const engine::Size visible = director()->getVisibleSize();
        const engine::Vec2 origin = director()->getVisibleOrigin();
        for (int bite = 0; bite < bites; ++bite) {
            // Over the plate, row by row.
            const float x = 0.30f + 0.40f * static_cast<float>(bite % 8) / 7.0f;
            // Bites sweep a grid of 8 columns and 6 rows, from 0.30 to 0.70 of the width and 0.25
            // to 0.70 of the height, and start over after 48. Bite 10 is column 2, row 1: x is
            // about 0.41 and y is 0.34.
            const float y = 0.25f + 0.45f * static_cast<float>((bite / 8) % 6) / 5.0f;
            tap(origin + engine::Vec2(visible.width * x, visible.height * y));
            frames(0.1f);
        }
        segment_("");
        frames(1.0f);
        if (!pressBarButton(TAG_HOME)) return false;
        return answerYes();
    }

    // Held by reference, so the driver must outlive this object.
    engine::FrameDriver& driver_;
    Frame frame_;
    std::function<void(const std::string&)> segment_;
    std::string error_;
};

}  // namespace testplay
