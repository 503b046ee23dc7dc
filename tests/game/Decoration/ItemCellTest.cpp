// Item cells: which frames a cell has and shows, and which touches it reports: one that began on
// the icon, wherever it ends, while the touch still reaches what lies beneath.
#include "ItemCell.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// 130 x 110 points.
const char* const kIcon = "content/category/icon/drink/icon_drink0.png";
const char* const kFrame = "content/category/icon/icon_bg.png";
const char* const kSelectedFrame = "content/category/icon/icon_bg_h.png";

// Adds nothing to SceneTest; the name only gives these tests a suite of their own.
class ItemCellTest : public SceneTest {};

TEST_F(ItemCellTest, FramesExistOnlyForGivenPathsAndSelectionSwapsThem)
{
    struct Case {
        const char* name;
        const char* frame;
        const char* selectedFrame;
    };
    // Covers each combination of given and empty paths, since the two frames are made
    // independently of each other.
    const Case cases[] = {
        {"both frames", kFrame, kSelectedFrame},
        {"no frames, as in the game", "", ""},
        {"only a normal frame", kFrame, ""},
        {"only a selected frame", "", kSelectedFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemCell* cell = ItemCell::create(c.frame, c.selectedFrame, kIcon);
        ASSERT_NE(cell, nullptr);
        Sprite* frame = cell->getFrameSprite();
        Sprite* selected = cell->getSelectedFrameSprite();
        // An empty path must yield no sprite at all, rather than an invisible or blank one.
        EXPECT_EQ(frame != nullptr, *c.frame != '\0');
        EXPECT_EQ(selected != nullptr, *c.selectedFrame != '\0');
        // The icon is drawn over the frames and gives the cell its size.
        EXPECT_EQ(cell->getChildren().back(), cell->getIconButton());
        // The size is that of the icon in all four cases, so the frames do not enlarge the area
        // that counts as the cell.
        EXPECT_EQ(cell->getContentSize(), Size(130, 110));
        EXPECT_EQ(cell->getIconButton()->getPosition(), Vec2::ZERO);
        // The button serves as a picture only. Touches are judged by the cell itself, which is how
        // a finger lifted far from the icon can still report.
        EXPECT_FALSE(cell->getIconButton()->isTouchEnabled());
        EXPECT_FALSE(cell->getIconButton()->isPressedActionEnabled());

        // The frames are checked only where they exist; in the cases without them the point is
        // that setSelected copes with the missing sprites.
        if (frame) {
            EXPECT_TRUE(frame->isVisible());
        }
        if (selected) {
            EXPECT_FALSE(selected->isVisible());
        }
        cell->setSelected(true);
        if (frame) {
            EXPECT_FALSE(frame->isVisible());
        }
        if (selected) {
            EXPECT_TRUE(selected->isVisible());
        }
        // Deselecting must restore the first state fully, not merely hide the selected frame.
        cell->setSelected(false);
        if (frame) {
            EXPECT_TRUE(frame->isVisible());
        }
        if (selected) {
            EXPECT_FALSE(selected->isVisible());
        }
    }
}

TEST_F(ItemCellTest, ATouchThatBeganOnTheIconReportsWhereverItEnds)
{
    Scene* scene = Scene::create();
    driver.runScene(scene);
    // Something beneath the cell that claims every touch: the cell must not swallow.
    int heardBeneath = 0;
    auto* beneath = EventListenerTouchOneByOne::create();
    beneath->onTouchBegan = [&heardBeneath](Touch*, Event*) {
        ++heardBeneath;
        return true;
    };
    // The listener hangs on the scene, the cell's parent, so the cell is asked first and this one
    // hears a touch only if the cell lets it through.
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(beneath, scene);

    ItemCell* cell = ItemCell::create("", "", kIcon);
    cell->setPosition(300, 300);  // the icon covers x 235..365, y 245..355
    scene->addChild(cell);
    std::vector<ItemCell*> reports;
    cell->cellCallback = [&reports](ItemCell* tapped) { reports.push_back(tapped); };

    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        bool reported;
    };
    // A 130 x 110 icon centred on (300, 300) reaches 65 points sideways and 55 up and down. The
    // corner (235, 245) is just inside, while y 356 and x 234 are one point outside. The last two
    // rows end on the icon, to show that the end does not count.
    const Case cases[] = {
        {"on the icon", {300, 300}, {300, 300}, true},
        {"on its corner", {235, 245}, {235, 245}, true},
        {"lifted far from the icon", {300, 300}, {800, 100}, true},
        {"began just off the icon", {300, 356}, {300, 300}, false},
        {"began left of it", {234, 300}, {300, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        heardBeneath = 0;
        driver.touchDown(c.down);
        // Passes through the halfway point. For the far lift this is (550, 200), already off the
        // icon, so leaving it during the move must not drop the tap.
        driver.touchMove((c.down + c.up) * 0.5f);
        driver.touchUp(c.up);
        driver.step();
        // Stops before reports[0] is read from an empty list.
        ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(reports[0], cell);
        }
        EXPECT_EQ(heardBeneath, 1);
    }

    // A cancelled touch is no tap, and a cell without a callback just takes part.
    reports.clear();
    // The callback is still set during the cancelled touch, so a wrong report would show up in the
    // list checked below.
    driver.touchDown(Vec2(300, 300));
    driver.touchCancel();
    cell->cellCallback = nullptr;
    driver.tap(Vec2(300, 300));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(driver.log().contains("contain"));
}

}  // namespace
