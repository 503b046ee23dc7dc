// What the whole-meal tests share: the names of the scenes as they come on stage (watched every
// frame, so a scene that shows up out of turn is seen), the loop sounds still playing, and a press
// of a bar button.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExtensionScene.h"
#include "GameUILayoutLayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

template <class Base>
class MealPlay : public Base {
protected:
    using Base::Base;

    void SetUp() override
    {
        Base::SetUp();
        // The driver's director runs the update every frame, whatever scene is on stage.
        this->director()->getScheduler()->scheduleUpdate([this](float) { noteScene(); }, this, 0, false);
    }
    void TearDown() override
    {
        this->director()->getScheduler()->unscheduleUpdate(this);
        Base::TearDown();
    }

    // The scenes in the order they came on stage (each once per visit).
    const std::vector<std::string>& scenesSeen() const { return seen; }

    // Loop sounds started and not stopped, as the game named them.
    std::vector<std::string> playingLoops() const
    {
        std::vector<std::string> loops;
        const std::vector<unsigned int>& active = this->audio->activeEffects();
        for (const auto& call : this->audio->callsTo("playEffect")) {
            if (call.params.loop && std::find(active.begin(), active.end(), call.id) != active.end())
                loops.push_back(call.name);
        }
        return loops;
    }

    engine::ui::Button* barButton(const ExtensionScene* scene, int tag) const
    {
        return dynamic_cast<engine::ui::Button*>(scene->getUILayout()->getButton(tag));
    }
    bool barButtonShown(const ExtensionScene* scene, int tag) const
    {
        engine::ui::Button* button = barButton(scene, tag);
        return button && button->isVisible() && button->isEnabled();
    }
    // A finger down and up in the middle of the bar button, a frame after each.
    void pressBar(const ExtensionScene* scene, int tag)
    {
        engine::ui::Button* button = barButton(scene, tag);
        ASSERT_NE(button, nullptr) << "no bar button " << tag;
        const engine::Size& size = button->getContentSize();
        this->driver.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

private:
    void noteScene()
    {
        engine::Scene* running = this->director()->getRunningScene();
        if (!running) return;
        // Not held: holding would keep a replaced scene alive past its time.
        if (running != last || seen.empty() || seen.back() != running->getName()) {
            last = running;
            seen.push_back(running->getName());
        }
    }

    const engine::Scene* last = nullptr;
    std::vector<std::string> seen;
};
