// The category bar under injected touches: where the icons stand in a row and in a column, which
// tap sequences select and deselect what, that a drag scrolling the bar selects nothing, that a
// reload replaces the icons and the selection, and the paging and drop-in helpers.
#include "DecTypeScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "ExpandScrollView.h"
#include "ItemScrollView.h"
#include "TiskVisibleRect.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/GLTest.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Ends with a slash because shows() joins a bare picture name straight onto it.
const char* const kIconFolder = "content/category/icon/";
// The view size addBar uses unless a test passes another. Half its height, 275, is where the bar
// picture is expected.
const Size kGameSize(160.0f, 550.0f);
// Every category icon is 120 x 100.
const Size kIconSize(120.0f, 100.0f);

// Builds one record per name. For "bg" the icon name is "icon_bg", without folder or extension;
// the tests expect the bar to show iconFolder + "icon_bg.png" when idle and "icon_bg_h.png" when
// selected.
std::vector<DecorateTypeConfigData> categories(const std::vector<std::string>& names)
{
    std::vector<DecorateTypeConfigData> list;
    for (const std::string& name : names) {
        DecorateTypeConfigData record;
        record.decTypeName = name;
        record.decPath = "content/category/" + name + "/";
        record.decIconName = "icon_" + name;
        list.push_back(record);
    }
    return list;
}

// Order and length both matter to the tests: an icon's index here is its expected tag and report
// index, and 11 icons make a column tall enough to scroll and page.
const std::vector<std::string> kAllCategories = {"bg",      "plate", "bowl",   "drink", "sauce",  "fruit",
                                                 "dessert", "salad", "flower", "flag",  "cutlery"};

// One call of the bar's typeCallback. The defaulted comparison lets a test compare whole vectors,
// so a wrong order or an extra call fails as well as a wrong value.
struct Report {
    int index;
    std::string name;
    bool selected;
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Report's namespace. A
// failed comparison then prints entries such as (1,plate,on) instead of raw bytes.
void PrintTo(const Report& r, std::ostream* os)
{
    *os << "(" << r.index << "," << r.name << "," << (r.selected ? "on" : "off") << ")";
}

// The game's layout: the bar picture is placed on the design space.
class DecTypeScrollViewTest : public GameSceneTest {
protected:
    // Starts an empty scene; bars are added by the tests themselves because direction, list and
    // size differ between them.
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
    }

    // A bar of `size` on the scene at (5, 45), as the game leaves it.
    DecTypeScrollView* addBar(DecTypeScrollView::Direction direction, const std::vector<std::string>& names,
                              const Size& size = kGameSize)
    {
        DecTypeScrollView* bar = DecTypeScrollView::createWithSize(size);
        // Folder, callback and direction are in place before loadType, because that call creates
        // the icons and lays them out.
        bar->iconFolder = kIconFolder;
        // Appends to the fixture's list in call order, so reports from several bars in one test
        // would mix; the looping tests clear it for each case.
        bar->typeCallback = [this](int index, DecorateTypeConfigData record, bool selected) {
            reports.push_back({index, record.decTypeName, selected});
        };
        bar->setDirection(direction);
        bar->loadType(categories(names));
        bar->setPosition(5.0f, 45.0f);
        scene->addChild(bar);
        return bar;
    }

    // Relies on the container's children being in the order of the loaded list, so the position in
    // the result is the category index. A child that is not a button gives a null entry and still
    // counts.
    static std::vector<ui::Button*> iconsOf(DecTypeScrollView* bar)
    {
        std::vector<ui::Button*> icons;
        for (Node* child : bar->getScrollView()->getInnerContainer()->getChildren()) {
            icons.push_back(dynamic_cast<ui::Button*>(child));
        }
        return icons;
    }
    // An icon's position is in the scrolled container's space, while the driver touches at world
    // points. The result holds for the current scroll offset, so it is taken right before each
    // touch.
    static Vec2 centreOf(Node* icon) { return icon->getParent()->convertToWorldSpace(icon->getPosition()); }
    // Compares texture pointers, not pixels. The cache hands out the same texture for the same
    // path, so equal pointers mean the icon shows exactly that file.
    static bool shows(ui::Button* icon, const std::string& picture)
    {
        return icon->getNormalPicture()->getTexture() == TextureCache::getInstance()->addImage(kIconFolder + picture);
    }

    Scene* scene = nullptr;
    std::vector<Report> reports;
};

TEST_F(DecTypeScrollViewTest, IconsStandInARowOrAColumnInsideAContainerOfTheirExtent)
{
    struct Case {
        const char* name;
        DecTypeScrollView::Direction direction;
        int count;
        std::vector<Vec2> centres;
        Size container;
    };
    const Case cases[] = {
        {"column of three, first at the top",
         DecTypeScrollView::VERTICAL,
         3,
         {{75, 280}, {75, 170}, {75, 60}},
         {120, 340}},
        {"column of one", DecTypeScrollView::VERTICAL, 1, {{75, 60}}, {120, 120}},
        {"any other value is a column", 7, 2, {{75, 170}, {75, 60}}, {120, 230}},
        {"row of three, first at the left",
         DecTypeScrollView::HORIZONTAL,
         3,
         {{60, 50}, {190, 50}, {320, 50}},
         {450, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A view smaller than any container, so the container keeps the size the bar asks for.
        DecTypeScrollView* bar =
            addBar(c.direction, std::vector<std::string>(kAllCategories.begin(), kAllCategories.begin() + c.count),
                   Size(40, 40));
        const std::vector<ui::Button*> icons = iconsOf(bar);
        // Fatal on purpose: the loop below indexes the expected centres with the icon count.
        ASSERT_EQ(icons.size(), c.centres.size());
        for (std::size_t i = 0; i < icons.size(); ++i) {
            ASSERT_EQ(icons[i]->getContentSize(), kIconSize);
            // The tag carries the icon's index in the list.
            EXPECT_EQ(icons[i]->getTag(), static_cast<int>(i));
            // 0.6 and 1.1 icon heights are not exact in floats.
            EXPECT_NEAR(icons[i]->getPositionX(), c.centres[i].x, 1e-3f) << "icon " << i;
            EXPECT_NEAR(icons[i]->getPositionY(), c.centres[i].y, 1e-3f) << "icon " << i;
            EXPECT_TRUE(shows(icons[i], "icon_" + kAllCategories[i] + ".png"));
        }
        EXPECT_NEAR(bar->getScrollView()->getInnerContainerSize().width, c.container.width, 1e-3f);
        EXPECT_NEAR(bar->getScrollView()->getInnerContainerSize().height, c.container.height, 1e-3f);
        // Mirrors the rule under test: whatever is not HORIZONTAL counts as vertical, including
        // the 7 in the table.
        const bool vertical = c.direction != DecTypeScrollView::HORIZONTAL;
        EXPECT_EQ(bar->getScrollView()->getDirection(),
                  vertical ? ui::ScrollView::Direction::VERTICAL : ui::ScrollView::Direction::HORIZONTAL);
        // Takes the bar off the scene so that the next case starts without it.
        bar->removeFromParent();
    }
}

TEST_F(DecTypeScrollViewTest, TheBarPictureSitsBehindTheViewAtItsLeftEdge)
{
    DecTypeScrollView* column = addBar(DecTypeScrollView::VERTICAL, {"bg", "plate"});
    const float barWidth = column->getBarSprite()->getContentSize().width;
    // Half the picture's width puts its left edge at x 0, and 275 is the middle of the 550-point
    // view.
    EXPECT_EQ(column->getBarSprite()->getPosition(), Vec2(barWidth * 0.5f, 275.0f));
    // The view starts 5 points above the bar's origin. With the bar at y 45 its lower edge is
    // therefore at y 50 on the screen, which the picture test at the end depends on.
    EXPECT_EQ(column->getScrollView()->getPosition(), Vec2(0, 5));
    EXPECT_EQ(column->getScrollView()->getContentSize(), kGameSize);

    DecTypeScrollView* row = addBar(DecTypeScrollView::HORIZONTAL, {"bg", "plate"});
    // For a row the picture's place is a design-space point passed through the screen adaptation,
    // so the expected value takes the same route instead of being a plain number.
    EXPECT_EQ(row->getBarSprite()->getPosition(),
              TiskVisibleRect::getPositionAdapted(Vec2(barWidth * 0.4f, 320.0f), BORDER_NONE, BORDER_NONE));
}

TEST_F(DecTypeScrollViewTest, AnEmptyListGivesNoIcons)
{
    DecTypeScrollView* bar = addBar(DecTypeScrollView::VERTICAL, {});
    EXPECT_TRUE(bar->getScrollView()->getInnerContainer()->getChildren().empty());
    // Asked for 0 x 0; the view never makes its container smaller than itself.
    EXPECT_EQ(bar->getScrollView()->getInnerContainerSize(), kGameSize);
    // The point lies inside the view, which spans y 50 to 600, so the touch does reach the bar and
    // finds no icon there.
    driver.tap(Vec2(80, 300));
    EXPECT_TRUE(reports.empty());
}

// Each case plays its taps on a fresh bar and checks three results that must agree: the reports,
// the selected icon and the pictures. A switch sends no "off" for the icon left behind, so whoever
// listens has to read a new "on" as replacing the former one.
TEST_F(DecTypeScrollViewTest, TapsSelectDeselectAndSwitchTheCategory)
{
    struct Case {
        const char* name;
        std::vector<int> taps;
        std::vector<Report> reports;
        int highlighted;  // -1: none
    };
    const Case cases[] = {
        {"one tap selects", {0}, {{0, "bg", true}}, 0},
        {"the same icon again deselects", {0, 0}, {{0, "bg", true}, {0, "bg", false}}, -1},
        {"another icon switches, reporting only the new one", {0, 1}, {{0, "bg", true}, {1, "plate", true}}, 1},
        {"switch, then deselect", {0, 1, 1}, {{0, "bg", true}, {1, "plate", true}, {1, "plate", false}}, -1},
        {"switch back", {2, 1, 2}, {{2, "bowl", true}, {1, "plate", true}, {2, "bowl", true}}, 2},
        {"deselect, then select again", {1, 1, 1}, {{1, "plate", true}, {1, "plate", false}, {1, "plate", true}}, 1},
    };
    const std::vector<std::string> names = {"bg", "plate", "bowl"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture, so entries from the case before would otherwise count
        // here.
        reports.clear();
        DecTypeScrollView* bar = addBar(DecTypeScrollView::VERTICAL, names);
        const std::vector<ui::Button*> icons = iconsOf(bar);
        for (int tap : c.taps) driver.tap(centreOf(icons[tap]));
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(bar->getSelectedIcon(), c.highlighted < 0 ? nullptr : icons[c.highlighted]);
        // At most one icon shows its highlighted picture, the selected one.
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const bool on = static_cast<int>(i) == c.highlighted;
            EXPECT_TRUE(shows(icons[i], "icon_" + names[i] + (on ? "_h.png" : ".png"))) << "icon " << i;
        }
        bar->removeFromParent();
    }
}

// The limit is 10 points along the bar's own direction: exactly 10 still taps, 10.5 scrolls.
// Travel across the bar does not count, and once the bar has scrolled, coming back to the start
// does not turn the touch into a tap again.
TEST_F(DecTypeScrollViewTest, ADragThatScrollsTheBarSelectsNothing)
{
    struct Case {
        const char* name;
        Vec2 travel;  // from the icon's centre to where the finger is lifted
        bool reported;
    };
    const Case cases[] = {
        {"a wobble of 10 points along the bar is a tap", {0, 10}, true},
        {"sideways travel does not scroll a column", {25, 0}, true},
        {"more than 10 points along the bar scrolls", {0, 10.5f}, false},
        {"a long drag scrolls", {0, 120}, false},
        {"a drag that comes back still scrolled", {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // All 11 icons are needed: the column is then 1220 points high in a 550-point view and has
        // room to scroll.
        DecTypeScrollView* bar = addBar(DecTypeScrollView::VERTICAL, kAllCategories);
        const Vec2 start = centreOf(iconsOf(bar)[1]);
        // The travel goes upwards because the column starts at its top, and moving up brings the
        // lower icons into sight.
        std::vector<Vec2> path = {start, start + c.travel * 0.5f, start + c.travel};
        // Zero travel as written would be a plain tap, so this case goes 40 points up and returns
        // to its start.
        if (c.travel == Vec2::ZERO) path = {start, start + Vec2(0, 40), start};
        driver.drag(path);
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
        bar->removeFromParent();
    }
}

TEST_F(DecTypeScrollViewTest, AReloadReplacesTheIconsAndClearsTheSelection)
{
    DecTypeScrollView* bar = addBar(DecTypeScrollView::VERTICAL, {"bg", "plate", "bowl"});
    // Index 1 is used both here and after the reload. If the old selected index survived, the
    // later tap on the new icon 1 would deselect and report "off".
    driver.tap(centreOf(iconsOf(bar)[1]));
    ASSERT_NE(bar->getSelectedIcon(), nullptr);

    // Only the records are passed again; the folder and the callback set before the first load
    // stay in force.
    bar->loadType(categories({"fruit", "flag"}));
    EXPECT_EQ(bar->getSelectedIcon(), nullptr);
    const std::vector<ui::Button*> icons = iconsOf(bar);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_TRUE(shows(icons[0], "icon_fruit.png"));
    EXPECT_TRUE(shows(icons[1], "icon_flag.png"));
    EXPECT_EQ(bar->getRecords().size(), 2u);

    // The first tap on the new icon selects it: nothing of the old selection is left.
    reports.clear();
    driver.tap(centreOf(icons[1]));
    EXPECT_EQ(reports, (std::vector<Report>{{1, "flag", true}}));
}

// In the 1220-point column the view shows heights 670 to 1220. Icon 4 has its centre at 720, in
// sight; icon 5 at 610 ends at 660, just below; icon 10 is at 60.
TEST_F(DecTypeScrollViewTest, SelectBtnSelectsAnIconOnlyWhileItIsInSight)
{
    DecTypeScrollView* bar = addBar(DecTypeScrollView::VERTICAL, kAllCategories);
    const std::vector<ui::Button*> icons = iconsOf(bar);
    // The column shows its top: icons 0-4 are in the 550-point view, the last ones are not.
    bar->selectBtn(0);
    EXPECT_EQ(reports, (std::vector<Report>{{0, "bg", true}}));
    EXPECT_EQ(bar->getSelectedIcon(), icons[0]);

    reports.clear();
    // A refused call is logged and leaves the present selection as it was.
    bar->selectBtn(10);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(driver.log().contains("touch no in scrollview"));
    EXPECT_EQ(bar->getSelectedIcon(), icons[0]);

    // The former selection keeps its picture: the helper reports without switching.
    bar->selectBtn(1);
    EXPECT_TRUE(shows(icons[0], "icon_bg_h.png"));
    EXPECT_TRUE(shows(icons[1], "icon_plate_h.png"));

    // One past the last index, 10: logged instead of reaching beyond the icons.
    bar->selectBtn(11);
    EXPECT_TRUE(driver.log().contains("category bar: no icon 11"));
}

// The scroll range is 1220 - 550 = 670 points, so a page is 550 / 670 = 82.09 %. Two pages are
// clamped at 100, and one page back gives 17.91, which reads as 17 because the percentage is cut
// off, not rounded. Further calls at either end stay there.
TEST_F(DecTypeScrollViewTest, PagingMovesOneViewHeightWithinTheList)
{
    DecTypeScrollView* bar = addBar(DecTypeScrollView::VERTICAL, kAllCategories);
    // 11 icons: a 1220-point column in a 550-point view, so a page is 550 / 670 of the range.
    struct Step {
        bool next;
        int percent;
    };
    const Step steps[] = {{true, 82}, {true, 100}, {true, 100}, {false, 17}, {false, 0}, {false, 0}};
    EXPECT_EQ(bar->getPercent(), 0);
    for (const Step& step : steps) {
        if (step.next) {
            bar->scrollToNext();
        } else {
            bar->scrollToPre();
        }
        // Gives the scroll time to finish before the percentage is read.
        driver.advance(1.0f);
        EXPECT_EQ(bar->getPercent(), step.percent);
    }

    // Paging works on columns; a row stays where it is.
    DecTypeScrollView* row = addBar(DecTypeScrollView::HORIZONTAL, kAllCategories);
    row->scrollToNext();
    driver.advance(1.0f);
    EXPECT_EQ(row->getPercent(), 0);
}

TEST_F(DecTypeScrollViewTest, HiddenIconsDropBackInAndTakeTapsOnlyOnceLanded)
{
    DecTypeScrollView* bar = addBar(DecTypeScrollView::VERTICAL, {"bg", "plate"});
    const std::vector<ui::Button*> icons = iconsOf(bar);
    // Kept before hiding, because hideAll overwrites the position that showAll has to restore.
    const Vec2 home = icons[0]->getPosition();
    bar->hideAll();
    EXPECT_EQ(icons[0]->getPosition(), home + Vec2(0, 1280));
    bar->showAll();
    EXPECT_FALSE(icons[0]->isEnabled());
    driver.advance(2.9f);
    // The last icon is still on its way at 2.9 seconds; the next step, to 3.1, has to see it
    // landed. A change in the drop's timing needs both steps adjusted.
    EXPECT_FALSE(icons[1]->isEnabled());
    driver.advance(0.2f);
    EXPECT_EQ(icons[0]->getPosition(), home);
    EXPECT_TRUE(icons[0]->isEnabled());
    EXPECT_TRUE(icons[1]->isEnabled());
}

// The bar and an open list as the decoration scene leaves them, drawn into
// <build>/test-output/decoration-bar-and-list.png for a look.
class DecTypeScrollViewLookTest : public GLTest {};

TEST_F(DecTypeScrollViewLookTest, TheBarAndTheListClipTheirContentToTheirViews)
{
    Node* screen = Node::create();
    DecTypeScrollView* bar = DecTypeScrollView::createWithSize(kGameSize);
    bar->iconFolder = kIconFolder;
    bar->setDirection(DecTypeScrollView::VERTICAL);
    bar->loadType(categories(kAllCategories));
    bar->setPosition(5.0f, 45.0f);
    bar->setLocalZOrder(10);
    // Called before the bar joins the screen and with no callback set, so selecting must not
    // depend on either.
    bar->selectBtn(3);
    screen->addChild(bar);

    ItemScrollView* list = ItemScrollView::createWithSize(Size(180, 490), false);
    // Range and icon prefix come first, since reloadData builds the list from them.
    list->decorateData.beginIndex = 0;
    list->decorateData.totalCount = 8;
    list->iconPrefix = "content/category/icon/drink/icon_drink";
    list->reloadData();
    list->setPosition(105.0f, 80.0f);
    screen->addChild(list);

    RenderTexture* target = RenderTexture::create(960, 640);
    ASSERT_NE(target, nullptr);
    // Cleared to zero alpha, so a point no node has drawn on reads 0 and an opaque one 255.
    target->beginWithClear(0, 0, 0, 0);
    // The tree is in no scene; visiting it directly draws it into the bound texture. The bar's
    // z-order of 10 keeps it above the list, which was added later and overlaps it from x 105.
    screen->visit(renderer_, Mat4::IDENTITY, true);
    target->end();
    const std::string folder = std::string(BBQ_BINARY_DIR) + "/test-output";
    FileUtils::getInstance()->createDirectory(folder);
    target->saveToFile(folder + "/decoration-bar-and-list.png");
    Image* image = target->newImage(false);
    ASSERT_NE(image, nullptr);
    auto alphaAt = [image](int x, int y) {
        // Four bytes per pixel with alpha last. The image is not flipped, so row 0 is the bottom
        // and points can be given in scene coordinates.
        return image->getData()[(static_cast<std::size_t>(y) * image->getWidth() + x) * 4 + 3];
    };
    // Icon 5 of the column reaches below the bar's view (y 50) and its picture (y 25): clipped away.
    EXPECT_EQ(alphaAt(80, 10), 0);
    // The first icon stands at the top of the view, over the bar picture.
    EXPECT_EQ(alphaAt(80, 45 + 5 + 550 - 50), 255);
    // The list's last drinks lie below its view (y 80): nothing of them shows under it.
    EXPECT_EQ(alphaAt(215, 40), 0);
    // 485 lies 85 points under the list's upper edge at 570, where a drink is expected to be
    // opaque.
    EXPECT_EQ(alphaAt(215, 80 + 490 - 85), 255);
}

}  // namespace
