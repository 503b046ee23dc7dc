// Dialog: one answer per dialog however fast the presses come, removal without an answer, the
// user data handed through, the panel's layout for the sizes the game uses, and the touch block.
#include "Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// The fixture puts an empty scene on stage, and open() adds a dialog whose two callbacks only
// append to answers. A test can thus read how many answers came, which ones, and with what data.
// At most one dialog should be in the scene at a time, because the tests look it up by DIALOG_TAG.
class DialogTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
    }

    // Opens a dialog the way the game's scenes do.
    Dialog* open(int type, Size size = Size(651, 456))
    {
        // The address of table is the user data. Its numbers are never read; the tests only check
        // that the same pointer comes back.
        Dialog* dialog = Dialog::create(size, &table, type);
        dialog->setContentText("Do you want to cook another food? Or go to Decoration?");
        // The constant serves twice, as z-order and as tag. The tag is how the tests see whether
        // the dialog is still in the scene.
        scene->addChild(dialog, DIALOG_TAG, DIALOG_TAG);
        dialog->setPosition(driver.director()->getVisibleOrigin());
        dialog->positiveCallback = [this](void* data) { answers.push_back({"yes", data}); };
        dialog->negativeCallback = [this](void* data) { answers.push_back({"no", data}); };
        return dialog;
    }
    // Where a button of the dialog is on the screen: 0 the first (yes / OK), 1 the second.
    Vec2 button(Dialog* dialog, std::size_t index)
    {
        // The index follows the order of the menu's children, and at() throws if the dialog has
        // fewer buttons than the test expects.
        Node* item = dialog->getButtonMenu()->getChildren().at(index);
        // The centre is worked out from the button's present place, so a point taken before the
        // close may differ from one taken during it.
        return item->convertToWorldSpace(Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
    }

    struct Answer {
        std::string which;
        void* data;
    };
    Scene* scene = nullptr;
    int table[3] = {1, 2, 3};
    std::vector<Answer> answers;
};

TEST_F(DialogTest, EachButtonGivesItsAnswerWithTheUserDataAfterTheClose)
{
    for (std::size_t index : {0u, 1u}) {
        SCOPED_TRACE(index);
        // The list is emptied for each pass, so the size check below counts only this dialog's
        // answer.
        answers.clear();
        Dialog* dialog = open(DIALOG_YES_NO);
        driver.step();
        driver.tap(button(dialog, index));
        EXPECT_TRUE(answers.empty()) << "the panel shrinks first";
        // Right after the tap the dialog is still a child of the scene. The answer and the removal
        // are both due within the next 0.3 seconds.
        EXPECT_EQ(scene->getChildByTag(DIALOG_TAG), dialog);
        driver.advance(0.3f);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].which, index == 0 ? "yes" : "no");
        EXPECT_EQ(answers[0].data, &table);
        EXPECT_EQ(scene->getChildByTag(DIALOG_TAG), nullptr);
    }
}

TEST_F(DialogTest, PressesDuringTheCloseAreIgnored)
{
    Dialog* dialog = open(DIALOG_YES_NO);
    driver.step();
    // Both points are taken before the first press, so the later taps land where the buttons
    // stood, whatever the closing animation does to the panel.
    Vec2 yes = button(dialog, 0);
    Vec2 no = button(dialog, 1);
    driver.tap(yes);
    driver.tap(yes);
    driver.tap(no);
    // A full second is far longer than the 0.3 seconds in which a close is done elsewhere in these
    // tests, so a second, late answer would have arrived by now.
    driver.advance(1.0f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].which, "yes");
}

TEST_F(DialogTest, ADialogRemovedDirectlyGivesNoAnswer)
{
    // Before any press, and during the closing animation.
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        Dialog* dialog = open(DIALOG_YES_NO);
        driver.step();
        // In the second pass the close is already running when the dialog is removed. The answer
        // it was about to give must go with it.
        if (pressed) driver.tap(button(dialog, 0));
        scene->removeChildByTag(DIALOG_TAG);
        // Time has to pass after the removal, or an answer still pending would go unnoticed.
        driver.advance(1.0f);
        EXPECT_TRUE(answers.empty());
    }
}

TEST_F(DialogTest, AnOkDialogHasOneButtonAndClosesWithoutACallback)
{
    Dialog* dialog = open(DIALOG_OK);
    // open() has set both callbacks. With the positive one cleared, the press must still close the
    // dialog, and the negative one, left in place, would show up in answers if it were called by
    // mistake.
    dialog->positiveCallback = nullptr;
    // An OK dialog has no second button, so this call has nothing to write on and must do no harm.
    dialog->setNegativeBtnText("no such button");
    driver.step();
    ASSERT_EQ(dialog->getButtonMenu()->getChildrenCount(), 1u);
    auto* ok = dynamic_cast<MenuItemImage*>(dialog->getButtonMenu()->getChildren()[0]);
    auto* picture = dynamic_cast<Sprite*>(ok->getNormalImage());
    EXPECT_EQ(picture->getTexture(), TextureCache::getInstance()->getTextureForKey("dialog/btn_ok.png"));
    EXPECT_EQ(button(dialog, 0).x, 480.0f) << "a single button sits in the middle";
    driver.tap(button(dialog, 0));
    driver.advance(0.3f);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(scene->getChildByTag(DIALOG_TAG), nullptr);
}

TEST_F(DialogTest, AnOkDialogHasNoNoButtonTextToSetFramesLater)
{
    Dialog* dialog = open(DIALOG_OK);
    driver.step();  // the frame's autorelease pool has drained
    dialog->setNegativeBtnText("no such button");
    EXPECT_EQ(dialog->getNegativeBtnLabel(), nullptr);
    // Choosing two pictures turns the one-button dialog into a two-button one. Only then is there
    // a label for the text that follows.
    dialog->setSelectBtn("btn_dec.png", "btn_cook.png");
    dialog->setNegativeBtnText("Cook");
    ASSERT_NE(dialog->getNegativeBtnLabel(), nullptr) << "chosen pictures bring a no button";
    EXPECT_EQ(dialog->getNegativeBtnLabel()->getString(), "Cook");
}

TEST_F(DialogTest, ThePanelLaysOutTheMessageAndButtonsForEachSize)
{
    struct Case {
        Size size;
        Size messageBox;
    };
    // The message box is 70% of the panel's width and half its height, cut to whole points: 651 ×
    // 0.7 = 455.7 gives 455, and 501.6 / 2 = 250.8 gives 250.
    const Case cases[] = {
        {Size(600, 330), Size(420, 165)},
        {Size(651, 456), Size(455, 228)},
        {Size(716.1f, 501.6f), Size(501, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width);
        Dialog* dialog = open(DIALOG_YES_NO, c.size);
        EXPECT_EQ(dialog->getPanel()->getContentSize(), c.size);
        EXPECT_EQ(dialog->getContentLabel()->getDimensions(), c.messageBox);
        EXPECT_EQ(dialog->getContentLabel()->getContentSize(), c.messageBox);
        EXPECT_FLOAT_EQ(dialog->getContentLabel()->getPosition().x, c.size.width / 2);
        // The message sits at 70% of the height and the buttons at 30%; for a panel 456 high that
        // is 319.2 and 136.8.
        EXPECT_FLOAT_EQ(dialog->getContentLabel()->getPosition().y, c.size.height * 0.7f);
        EXPECT_FLOAT_EQ(dialog->getButtonMenu()->getPosition().x, c.size.width / 2);
        EXPECT_FLOAT_EQ(dialog->getButtonMenu()->getPosition().y, c.size.height * 0.3f);
        // Yes left, no right, 50 points apart, centred on the menu's origin.
        Node* yes = dialog->getButtonMenu()->getChildren()[0];
        Node* no = dialog->getButtonMenu()->getChildren()[1];
        EXPECT_FLOAT_EQ(no->getBoundingBox().getMinX() - yes->getBoundingBox().getMaxX(), 50.0f);
        // The outer edges add up to zero only if they lie equally far left and right of the menu's
        // origin, whatever the widths of the two pictures.
        EXPECT_FLOAT_EQ(yes->getBoundingBox().getMinX() + no->getBoundingBox().getMaxX(), 0.0f);
        // The panel is centred on the screen.
        Vec2 centre = dialog->getPanel()->convertToWorldSpace(Vec2(c.size.width / 2, c.size.height / 2));
        EXPECT_FLOAT_EQ(centre.x, 480.0f);
        EXPECT_FLOAT_EQ(centre.y, 320.0f);
        // Direct removal needs no closing animation, so the next size starts with a scene that
        // holds no dialog.
        scene->removeChildByTag(DIALOG_TAG);
    }
}

TEST_F(DialogTest, TouchesBelowTheDialogNeverArrive)
{
    auto* below = EventListenerTouchOneByOne::create();
    int touches = 0;
    // The listener counts the touch and claims it in one expression; the result is true from the
    // first touch on.
    below->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    // This listener stands behind the dialog and hears only what the dialog lets through.
    driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    Dialog* dialog = open(DIALOG_YES_NO);
    driver.step();
    // Two places near opposite corners and the middle of the screen: the block must cover the
    // whole screen, not just the panel, which for 651 × 456 reaches from about (154, 92) to (806,
    // 548).
    const Vec2 places[] = {{10, 10}, {480, 320}, {950, 630}};
    for (const Vec2& place : places) driver.tap(place);
    driver.tap(button(dialog, 1));
    driver.tap({10, 10});  // still blocked while it closes
    EXPECT_EQ(touches, 0);
    EXPECT_TRUE(answers.empty()) << "the answer comes once the panel has shrunk";
    driver.advance(0.4f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].which, "no");
    // With the dialog gone the same tap gets through. This shows that the listener was working all
    // along and that the zero above came from the block.
    driver.tap({10, 10});
    EXPECT_EQ(touches, 1);
}

TEST_F(DialogTest, TheTitleSetsOnlyTheTitle)
{
    Dialog* dialog = open(DIALOG_YES_NO);
    dialog->setTitleText("Notice");
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "Notice");
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Do you want to cook another food? Or go to Decoration?");
}

TEST_F(DialogTest, ChosenButtonPicturesKeepTheirAnswers)
{
    // The first picture given belongs to yes and the second to no, in the same order as the menu's
    // children.
    const struct {
        std::size_t index;
        const char* picture;
        const char* answer;
    } buttons[] = {{0, "dialog/btn_dec.png", "yes"}, {1, "dialog/btn_cook.png", "no"}};
    for (const auto& chosen : buttons) {
        SCOPED_TRACE(chosen.answer);
        answers.clear();
        // The dialog starts with one button, so the two found below can only come from
        // setSelectBtn.
        Dialog* dialog = open(DIALOG_OK);
        dialog->setPositiveBtnText("OK");
        dialog->setSelectBtn("btn_dec.png", "btn_cook.png");
        driver.step();
        ASSERT_EQ(dialog->getButtonMenu()->getChildrenCount(), 2u);
        auto* item = dynamic_cast<MenuItemImage*>(dialog->getButtonMenu()->getChildren()[chosen.index]);
        // The pictures are passed by bare name but cached under the "dialog/" folder, so the
        // lookup key carries the prefix.
        EXPECT_EQ(dynamic_cast<Sprite*>(item->getNormalImage())->getTexture(),
                  TextureCache::getInstance()->getTextureForKey(chosen.picture));
        EXPECT_EQ(dialog->getPositiveBtnLabel()->getString(), "") << "earlier texts go with the old buttons";
        // open() set the callbacks before the buttons were replaced; the new buttons must still
        // lead to them.
        driver.tap(button(dialog, chosen.index));
        driver.advance(0.3f);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].which, chosen.answer);
        EXPECT_EQ(scene->getChildByTag(DIALOG_TAG), nullptr);
    }
}

}  // namespace
