// Shared set-up for the ui tests: a running scene under a frame driver, picture files of given
// sizes written to a scratch folder, and a log of the touch events widgets report.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Widget.h"

namespace engine::test {

inline const char* touchEventName(ui::Widget::TouchEventType type)
{
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN:
            return "BEGAN";
        case ui::Widget::TouchEventType::MOVED:
            return "MOVED";
        case ui::Widget::TouchEventType::ENDED:
            return "ENDED";
        case ui::Widget::TouchEventType::CANCELED:
            return "CANCELED";
    }
    return "?";
}

// Opaque PNG files of one colour, one per size and colour, removed with the folder.
class PictureFiles {
public:
    std::string operator()(int width, int height, Color4B color = Color4B(255, 255, 255, 255))
    {
        std::string path =
            folder_.file(std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(color.r) + "-" +
                         std::to_string(color.g) + "-" + std::to_string(color.b) + ".png");
        if (!std::filesystem::exists(path)) {
            std::vector<std::uint8_t> rgba;
            for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
            RefPtr<Image> image = Image::create();
            image->initWithRawData(rgba.data(), rgba.size(), width, height);
            EXPECT_TRUE(image->saveToFile(path)) << path;
        }
        return path;
    }

private:
    TempFolder folder_;
};

class UiTest : public SceneTest {
protected:
    void SetUp() override { scene = runEmptyScene(); }

    // A claiming listener on a node drawn below everything else, logging `label` when asked.
    void listenBelow(const std::string& label)
    {
        Node* below = Node::create();
        scene->addChild(below, -10);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, label](Touch*, Event*) {
            heard.push_back(label);
            return true;
        };
        driver.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    }

    // Down at the first point, a move to each later one, then up at the last one or cancelled;
    // no frames between.
    void gesture(const std::vector<Vec2>& path, bool cancel)
    {
        driver.touchDown(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) driver.touchMove(path[i]);
        if (cancel) {
            driver.touchCancel();
        } else {
            driver.touchUp(path.back());
        }
    }

    // Records the widget's events as "<label>:<EVENT>".
    void record(ui::Widget* widget, const std::string& label)
    {
        widget->addTouchEventListener([this, label, widget](Ref* sender, ui::Widget::TouchEventType type) {
            EXPECT_EQ(sender, widget);
            heard.push_back(label + ":" + touchEventName(type));
        });
    }

    PictureFiles pictures;
    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

}  // namespace engine::test
