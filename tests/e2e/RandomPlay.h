// Random play of the whole game through the frame driver, as a child plays it: taps anywhere or
// on something drawn, drags, long presses, two fingers at once, Back presses and pauses, chosen by
// a seeded generator so that a run can be repeated from its seed. And the fixed way back to the
// home screen that every checkpoint of a run takes: dismiss a dialog, press Back, say yes to
// leaving the page, each by the keys and buttons a player has.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Dialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Widget.h"

class RandomPlay {
public:
    RandomPlay(engine::FrameDriver& driver, std::uint32_t seed) : driver_(driver), random_(seed) {}

    // One event of play, with the frames it takes.
    void playOneEvent()
    {
        // The quit question's yes would end the run: the child always thinks better of it.
        if (isQuitQuestionOpen()) {
            driver_.pressBack();
            driver_.step();
            return;
        }
        const int kind = between(0, 99);
        if (kind < 30) {
            driver_.tap(anyPoint());
        } else if (kind < 55) {
            driver_.tap(somethingDrawn());
        } else if (kind < 70) {
            std::vector<engine::Vec2> path{somethingDrawn()};
            for (int i = between(1, 6); i > 0; --i) path.push_back(anyPoint());
            driver_.drag(path, between(1, 4));
        } else if (kind < 78) {
            const engine::Vec2 at = somethingDrawn();
            driver_.touchDown(at);
            driver_.step(between(10, 90));
            driver_.touchUp(at);
            driver_.step();
        } else if (kind < 86) {
            twoFingers();
        } else if (kind < 90) {
            driver_.pressBack();
            driver_.step();
        } else {
            driver_.step(between(1, 120));
        }
        driver_.step(between(0, 4));
    }

    // The way back home from anywhere: wait out transitions and loading screens, answer a dialog
    // (no to a question, OK to a notice), open the leave question with Back and answer yes. True when the home screen
    // runs with no dialog open within `seconds` of game time.
    bool recoverToHome(float seconds)
    {
        engine::Director* director = engine::Director::getInstance();
        const double begin = driver_.getElapsedSeconds();
        const double end = begin + seconds;
        while (driver_.getElapsedSeconds() < end) {
            lastRecoverySeconds_ = driver_.getElapsedSeconds() - begin;
            if (director->isInTransition()) {
                driver_.step();
                continue;
            }
            Dialog* dialog = openDialog();
            if (!dialog) {
                if (runningSceneName() == "HomeScene") return true;
                driver_.pressBack();
            } else if (runningSceneName() != "HomeScene" && dialog->getContentLabel() &&
                       dialog->getContentLabel()->getString() == "Are you sure you want to leave this page?") {
                tapButtonOf(dialog->getPositiveBtnLabel());
            } else {
                // No to a question, OK to a notice.
                tapButtonOf(dialog->getNegativeBtnLabel() ? dialog->getNegativeBtnLabel()
                                                          : dialog->getPositiveBtnLabel());
            }
            driver_.step(30);
        }
        return false;
    }

    // Game time the last recovery took.
    double getLastRecoverySeconds() const { return lastRecoverySeconds_; }

    std::string runningSceneName() const
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getName() : std::string();
    }

    // The dialog on top (a notice can open over a question that is still up), or null.
    static Dialog* openDialog()
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        Dialog* top = nullptr;
        if (!scene) return top;
        for (engine::Node* child : scene->getChildren()) {
            auto* dialog = dynamic_cast<Dialog*>(child);
            if (dialog && (!top || dialog->getLocalZOrder() >= top->getLocalZOrder())) top = dialog;
        }
        return top;
    }

private:
    // A dialog's button is the menu item its label stands on.
    void tapButtonOf(engine::Label* label)
    {
        engine::Node* button = label ? label->getParent() : nullptr;
        if (!button) return;
        const engine::Size size = button->getContentSize();
        driver_.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    bool isQuitQuestionOpen() const
    {
        Dialog* dialog = openDialog();
        return dialog && dialog->getContentLabel() &&
               dialog->getContentLabel()->getString() == "Are you sure you want to quit the game?";
    }

    engine::Vec2 anyPoint()
    {
        const engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size size = director->getVisibleSize();
        return {origin.x + static_cast<float>(between(0, static_cast<int>(size.width))),
                origin.y + static_cast<float>(between(0, static_cast<int>(size.height)))};
    }

    // The centre of a button, menu item or sprite on screen, picked at random (any point when
    // nothing is drawn): a child's finger goes for what it sees.
    engine::Vec2 somethingDrawn()
    {
        std::vector<engine::Node*> drawn;
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) collectDrawn(scene, drawn);
        if (drawn.empty()) return anyPoint();
        engine::Node* node = drawn[static_cast<std::size_t>(between(0, static_cast<int>(drawn.size()) - 1))];
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    static void collectDrawn(engine::Node* node, std::vector<engine::Node*>& drawn)
    {
        if (!node->isVisible()) return;
        if (dynamic_cast<engine::ui::Widget*>(node) || dynamic_cast<engine::MenuItem*>(node) ||
            dynamic_cast<engine::Sprite*>(node)) {
            drawn.push_back(node);
        }
        for (engine::Node* child : node->getChildren()) collectDrawn(child, drawn);
    }

    void twoFingers()
    {
        const engine::Vec2 first = somethingDrawn();
        const engine::Vec2 second = anyPoint();
        driver_.touchDown(first, 0);
        driver_.step();
        driver_.touchDown(second, 1);
        for (int i = between(1, 5); i > 0; --i) {
            driver_.touchMove(anyPoint(), between(0, 1));
            driver_.step();
        }
        if (between(0, 1) == 0) {
            driver_.touchUp(first, 0);
            driver_.touchUp(second, 1);
        } else {
            driver_.touchUp(second, 1);
            driver_.touchCancel(0);
        }
        driver_.step();
    }

    engine::FrameDriver& driver_;
    std::mt19937 random_;
    double lastRecoverySeconds_ = 0.0;
};
