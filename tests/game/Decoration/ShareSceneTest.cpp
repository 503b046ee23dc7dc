// The share screen over a stand-in decoration scene: what it builds (its pictures in one batch), a
// touch-up as a bite (sound, crumbs, the hint's one exit), drinking by the drink rectangle and by a
// glass, the again button and eating again, saving and e-mailing with and without a storage folder,
// starting over, every way back (key, button, both at once, after Next), Next's blank page and the
// stack over twenty plays. Without GL every picture is transparent, so any plate counts as eaten at
// its first measure (the fifth bite) unless a glass is still full.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AdLoadingLayerBase.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "KeypadDispatchCenter.h"
#include "MakeEatLayer.h"
#include "SharePlate.h"
#include "engine/base/FrameProfile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// The sounds are told apart by these paths, which must match what the eating code passes to
// playEffect.
constexpr const char* kEatSound = "sound/basic/eat.mp3";
constexpr const char* kDrinkSound = "sound/basic/drink.mp3";

// Adds questions about the recorded audio and the screen's node tree to the share fixture. Some
// helpers go through share, so a test must open the screen and assert that share is not null
// before it uses them.
class ShareSceneTest : public ShareFixture<GameSceneTest> {
protected:
    // A sound started and not stopped.
    bool isPlaying(const std::string& name) const
    {
        // The active list holds ids alone and the names are in the recorded calls, so the two are
        // joined by id. With eat started as 1, drink as 2 and only 2 active, drink is playing and
        // eat is not.
        const std::vector<unsigned int>& active = audio->activeEffects();
        for (const auto& call : audio->callsTo("playEffect")) {
            if (call.name == name && std::find(active.begin(), active.end(), call.id) != active.end()) return true;
        }
        return false;
    }
    // Counts starts whether or not the sound was stopped since, so a loop started once counts once
    // however long it runs.
    std::size_t timesPlayed(const std::string& name) const
    {
        // Kept in a local so that begin and end come from the same container even if callsTo
        // returns a new one.
        auto calls = audio->callsTo("playEffect");
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.name == name; }));
    }
    std::vector<ParticleSystem*> crumbs() const { return findAll<ParticleSystem>(share->getContentLayer()); }
    // A spot of the table away from the buttons and the drink rectangle.
    static Vec2 table() { return DecorationStandIn::design(800, 120); }
    // Each tap goes down and up at table(), whose x of 800 is far from the drink rectangle's 83 to
    // 183, so a bite never starts the drinking sound.
    void bite(int times = 1)
    {
        for (int i = 0; i < times; ++i) driver.tap(table());
    }
    // Null until the meal has been finished once; after eating again the button is hidden, not
    // removed. Check eatAgainIsShow before using the result.
    ui::Button* again() const { return button(TAG_AGAIN); }
    // Sets what the platform answers when asked for its storage path. The tests that need a path
    // call this before opening the screen and pressing its buttons.
    void useStorage(const std::string& path) { systemFunctions->setResult("getSdCardPath", Value(path)); }

    // Googletest builds a new fixture for each test, so no test finds another's files here. The
    // screen learns of the folder only when a test passes its path to useStorage.
    TempFolder storage;
};

TEST_F(ShareSceneTest, BuildsTheTableTheBarAndACopyOfThePlate)
{
    // The glass, the sauce and the fruit go on the model first, so that the plate copy has one of
    // each to take over.
    openShare([] {
        DecorationStandIn::addGlass(2, Vec2(700, 420));
        DecorationStandIn::addSauce(1, Vec2(300, 250));
        DecorationStandIn::addDecoration("fruit", 2, true, Vec2(560, 250));
    });
    // An ASSERT, because the lines below dereference share and a null would crash the whole test
    // program instead of failing this test.
    ASSERT_NE(share, nullptr);

    // The table's own picture: the background chosen while decorating stays with that scene.
    Texture2D* table = TextureCache::getInstance()->getTextureForKey("content/decoration/dec_bg.jpg");
    ASSERT_NE(share->getBackground(), nullptr);
    EXPECT_EQ(share->getBackground()->getTexture(), table);
    EXPECT_EQ(share->getBackground()->getParent(), share->getBGLayer());
    // Half of the 960 by 640 design size, so the table is centred.
    EXPECT_EQ(share->getBackground()->getPosition(), Vec2(480, 320));

    EXPECT_EQ(share->getTapHint()->getParent(), share->getUILayer());
    EXPECT_EQ(share->getTapHint()->getPosition(), Vec2(480, 520));
    EXPECT_EQ(share->getEatTouchLayer()->getParent(), share->getUILayer());
    // The rectangle spans x 83 to 183 and y 458 to 558. Later tests touch its middle, (133, 508),
    // to drink.
    EXPECT_EQ(share->getEatTouchLayer()->getDrinkRect(), Rect(83, 458, 100, 100));
    EXPECT_EQ(share->getFoodLayer()->getParent(), share->getContentLayer());

    // The step is checked on the scene and on the shared event object, since the two are separate
    // values that have to agree.
    EXPECT_EQ(share->getStepCode(), NEXT_PACKAGE_LOADING);
    EXPECT_EQ(GameUIEvent::getInstance()->stepCode, NEXT_PACKAGE_LOADING);
    // The trace adds the tag to a failure message; without it a failure in the loop would not tell
    // which button it was.
    for (int tag : {TAG_DOWNLOAD, TAG_EMAIL, TAG_HOME, TAG_NEXT, TAG_BACK}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(button(tag), nullptr);
        EXPECT_TRUE(button(tag)->isVisible());
        EXPECT_TRUE(button(tag)->isEnabled());
    }
    EXPECT_GT(button(TAG_NEXT)->getNumberOfRunningActions(), 0u) << "Next pulses";
    EXPECT_EQ(button(TAG_BACK)->getNumberOfRunningActions(), 0u);
    // The again button is not built with the bar. It appears when the meal is finished.
    EXPECT_EQ(button(TAG_AGAIN), nullptr);

    // The model's six pictures, then the glass and the sauce copies; the model itself stays with
    // the decoration scene.
    DecorateManager* plate = DecorateManager::getInstance();
    // 6 + 1 glass + 1 sauce = 8. The fruit adds no child of its own to the food layer.
    EXPECT_EQ(share->getFoodLayer()->getChildrenCount(), 8u);
    ASSERT_EQ(plate->getShareDrinks().size(), 1u);
    EXPECT_TRUE(plate->getShareDrinks()[0]->isDrinkable());
    EXPECT_EQ(plate->getShareDrinks()[0]->getParent(), share->getFoodLayer());
    EXPECT_EQ(plate->getShareSauces().size(), 1u);
    // Sharing must not move the model, because going back shows the decoration scene with the same
    // plate.
    EXPECT_EQ(plate->getParent(), standIn->getContentLayer());
    EXPECT_EQ(director()->getSceneCount(), 2u);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

// Counts the separate goes of decoding (a batch is one go, each picture decoded alone another):
// the profile's clock ticks once per reading, and a go takes two readings with none in between.
class DecodingGoes {
public:
    // Reads profile in the initializer list. This works because members are initialised in the
    // order of their declaration and profile is declared before wasEnabled.
    DecodingGoes() : wasEnabled(profile.isEnabled())
    {
        // The clock holds a pointer to this object, so it must be taken off again before the
        // object goes. It is set before the profile is enabled, so that the readings counted are
        // ticks and not real time.
        profile.setClock([this] { return ++ticks; });
        profile.setEnabled(true);
        // The profile may already hold decoding time from earlier work; count() subtracts this
        // starting value to leave it out.
        start = profile.getSeconds(FrameWork::DECODE);
    }
    // Puts the profile, which all tests share, back as it was found, and removes the clock that
    // would otherwise point at a dead object.
    ~DecodingGoes()
    {
        profile.setEnabled(wasEnabled);
        profile.setClock(nullptr);
    }
    // The two readings of a go are neighbouring ticks, so a go adds 1: a batch read at 1 and 2 and
    // a brush read at 3 and 4 give 2. Adding 0.5 before the cast rounds, where the cast alone
    // would turn 1.999 into 1.
    int count() const { return static_cast<int>(profile.getSeconds(FrameWork::DECODE) - start + 0.5); }

private:
    // Must stay above wasEnabled, whose initial value is read through it.
    FrameProfile& profile = *FrameProfile::getInstance();
    bool wasEnabled;
    double ticks = 0.0;
    double start = 0.0;
};

// The screen's pictures are decoded together before its first sprite: every picture the built
// screen added to the cache came in the batch, and the batch holds nothing the screen does not show.
TEST_F(ShareSceneTest, ThePicturesItShowsAreDecodedAsOneBatch)
{
    // The decoration scene is started apart from the share screen, so that the cache can be listed
    // between the two. openShare would leave no moment for that.
    startWith(DecorationStandIn::scene());
    standIn = findInScene<DecorationStandIn>();
    TextureCache* cache = TextureCache::getInstance();
    const std::vector<std::string> keys = cache->getKeys();
    // What the decoration scene already loaded costs the share screen no decoding, so these keys
    // are left out of the comparison.
    const std::set<std::string> before(keys.begin(), keys.end());
    int goes = 0;
    {
        // The counter lives just around the push, and its result is read before the block ends,
        // because the destructor takes its clock away.
        DecodingGoes counting;
        pushShare();
        goes = counting.count();
    }
    ASSERT_NE(share, nullptr);

    std::set<std::string> batch;
    for (const std::string& name : ShareScene::picturesToLoad()) {
        // The cache keys are full paths, so the short names are resolved before they are compared.
        batch.insert(FileUtils::getInstance()->fullPathForFilename(name));
    }
    // The plate copy's eating layer loads its own bite brush, never on the stage; the dialogs'
    // pictures load in the background.
    const std::string brush = FileUtils::getInstance()->fullPathForFilename("content/eatShape.png");
    std::set<std::string> background;
    for (const std::string& name : Dialog::pictures()) {
        background.insert(FileUtils::getInstance()->fullPathForFilename(name));
    }
    for (const std::string& key : cache->getKeys()) {
        // Passes over pictures cached before the push, the brush and the dialogs' pictures. What
        // remains was added by building the screen and must be in the batch.
        if (before.count(key) || key == brush || background.count(key)) continue;
        EXPECT_TRUE(batch.count(key)) << key << " was decoded on its own";
    }
    // One tick for the batch and one for the brush. A picture missing from the batch would be
    // decoded alone and make this 3.
    EXPECT_EQ(goes, 2) << "the batch, then the brush";

    std::set<std::string> shown;
    // Some sprites may have no texture, so the pointer is tested before its path is read.
    for (Sprite* sprite : findAll<Sprite>(share)) {
        if (sprite->getTexture()) shown.insert(sprite->getTexture()->getPath());
    }
    // Buttons are asked for the picture they show at the moment; it can be missing, hence the two
    // tests.
    for (ui::Button* bar : findAll<ui::Button>(share)) {
        Sprite* picture = bar->getShownPicture();
        if (picture && picture->getTexture()) shown.insert(picture->getTexture()->getPath());
    }
    // The other direction of the check above: that one finds shown pictures the batch lacks, this
    // one finds batch pictures nobody shows, which would be decoded for nothing.
    for (const std::string& key : batch) {
        EXPECT_NE(cache->getTextureForKey(key), nullptr) << key;
        EXPECT_TRUE(shown.count(key)) << key << " is in the batch but not on the screen";
    }
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

// Runs the same fixture on a screen of 1136 by 640, which is 176 wider than the design and so
// leaves 88 on either side.
class ShareSceneWideTest : public ShareFixture<GameSceneTest> {
protected:
    ShareSceneWideTest() : ShareFixture<GameSceneTest>(Size(1136, 640)) {}
};

TEST_F(ShareSceneWideTest, OnAWideScreenTheTableFillsItAndTheHintStaysCentred)
{
    openShare();
    ASSERT_NE(share, nullptr);
    // 568 is half of 1136; the heights are those of the normal screen, since only the width
    // differs.
    EXPECT_EQ(share->getBackground()->getPosition(), Vec2(568, 320));
    EXPECT_EQ(share->getTapHint()->getPosition(), Vec2(568, 520));
    // The rectangle moves right by (1136 - 960) / 2 = 88 along with the centred table. Without the
    // shift, touches would miss the glass drawn there.
    EXPECT_EQ(share->getEatTouchLayer()->getDrinkRect(), Rect(83 + 88, 458, 100, 100));
    // Save and e-mail keep to the left edge, home and Next to the right one.
    EXPECT_EQ(button(TAG_EMAIL)->getPosition().x, 58.0f);
    // Measured from the right edge, so the button moves with the width of the screen.
    EXPECT_EQ(button(TAG_HOME)->getPosition().x, 1136.0f - 60.0f);
}

TEST_F(ShareSceneTest, ATouchUpAnywhereIsABiteWithSoundAndCrumbsAndOnlyTheFirstSendsTheHintAway)
{
    openShare();
    ASSERT_NE(share, nullptr);
    // Holds the hint beyond its removal: the screen gives up its pointer at the first bite, and
    // the sprite's parent and position are read after that.
    RefPtr<Sprite> hint = share->getTapHint();
    const float hintX = hint->getPositionX();
    MakeEatLayer* food = DecorateManager::getInstance()->getFoodEatLayer();
    ASSERT_NE(food, nullptr);

    bite();
    EXPECT_EQ(food->getEatCount(), 1);
    EXPECT_EQ(timesPlayed(kEatSound), 1u);
    ASSERT_EQ(crumbs().size(), 1u);
    // The emitter's origin is compared in world coordinates, the same ones the touch was given in,
    // so the crumbs must start under the finger.
    EXPECT_EQ(crumbs()[0]->convertToWorldSpace(Vec2::ZERO), table());
    // The screen has let go of the hint already, although the sprite is still sliding out.
    EXPECT_EQ(share->getTapHint(), nullptr);

    // A second bite halfway through the hint's exit does not restart it.
    driver.advance(0.5f);
    bite();
    EXPECT_EQ(food->getEatCount(), 2);
    EXPECT_EQ(timesPlayed(kEatSound), 2u);
    // Half a second has passed, so an exit of about one second ends within 0.6 s. One restarted by
    // the second bite would need another full second and miss this limit.
    ASSERT_TRUE(stepUntil([&] { return hint->getParent() == nullptr; }, 0.6f));
    // The hint moves left by one screen width, from 480 to -480.
    EXPECT_FLOAT_EQ(hint->getPositionX(), hintX - visibleSize.width);

    // Crumbs go once they have fallen.
    driver.advance(1.0f);
    EXPECT_TRUE(crumbs().empty());
}

TEST_F(ShareSceneTest, TheDrinkingLoopPlaysFromATouchDownInTheDrinkRectUntilThatTouchEnds)
{
    openShare();
    ASSERT_NE(share, nullptr);
    // The middle of the drink rectangle, (133, 508).
    const Vec2 inRect = Vec2(83, 458) + Vec2(50, 50);
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        // Whether the loop is expected between down and up. The spot where the finger goes down
        // decides it, not the spot where it lifts.
        bool drinks;
    };
    const Case cases[] = {
        {"down and up in the rectangle", inRect, inRect, true},
        {"down in it, lifted elsewhere", inRect, table(), true},
        {"down elsewhere, lifted in it", table(), inRect, false},
    };
    // Counts over all cases because they share one screen and one plate. With the cancelled touch
    // it reaches 4, one short of the fifth bite that would end the meal.
    int bites = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.touchDown(c.down);
        // Ten frames pass before the check, so a sound that starts and stops at once would not do.
        driver.step(10);
        EXPECT_EQ(isPlaying(kDrinkSound), c.drinks);
        driver.touchUp(c.up);
        driver.step();
        EXPECT_FALSE(isPlaying(kDrinkSound));
        // EXPECT_EQ evaluates its arguments once, so the increment inside it adds exactly one per
        // case.
        EXPECT_EQ(DecorateManager::getInstance()->getFoodEatLayer()->getEatCount(), ++bites) << "its end is a bite";
    }
    // A touch the system cancels ends the same way.
    driver.touchDown(inRect);
    driver.step();
    driver.touchCancel();
    driver.step();
    EXPECT_FALSE(isPlaying(kDrinkSound));
    EXPECT_EQ(DecorateManager::getInstance()->getFoodEatLayer()->getEatCount(), ++bites);
}

TEST_F(ShareSceneTest, TheAgainButtonDropsInOnceWhenTheMealIsFinished)
{
    openShare();
    ASSERT_NE(share, nullptr);
    // Four bites, one short of the first measure, so the next single bite is the one that finishes
    // the meal.
    bite(4);
    EXPECT_FALSE(share->getUILayout()->eatAgainIsShow());
    bite();
    ASSERT_TRUE(share->getUILayout()->eatAgainIsShow()) << "finished at the first measure";
    EXPECT_FALSE(again()->isEnabled()) << "it takes no presses while it drops in";
    // The height just after the drop began. The bites below let frames pass, so the button must be
    // lower afterwards; a drop begun anew would put it back up.
    const float dropping = again()->getPositionY();
    bite(3);
    EXPECT_LT(again()->getPositionY(), dropping) << "further bites do not start the drop again";
    ASSERT_TRUE(stepUntil([&] { return again()->isEnabled(); }, 2.0f));
    // Comes to rest in the middle of the 960 by 640 screen, and takes presses only from then on.
    EXPECT_EQ(again()->getPosition(), Vec2(480, 320));
}

TEST_F(ShareSceneTest, AFullGlassKeepsTheMealGoingUntilItIsDrunk)
{
    openShare([] { DecorationStandIn::addGlass(1, Vec2(700, 420)); });
    ASSERT_NE(share, nullptr);
    // Ten bites go well past the fifth, where the meal would end if no glass were full.
    bite(10);
    EXPECT_FALSE(share->getUILayout()->eatAgainIsShow());

    DrinkUtil* glass = DecorateManager::getInstance()->getShareDrinks().at(0);
    // The glass's own origin in world coordinates, so the touch lands on it wherever the plate
    // copy put it.
    const Vec2 onGlass = glass->convertToWorldSpace(Vec2::ZERO);
    driver.touchDown(onGlass);
    driver.step();
    EXPECT_TRUE(isPlaying(kDrinkSound));
    // The water falls while the finger stays down. At 30 percent or less the glass counts as
    // drunk, so it need not be quite empty.
    ASSERT_TRUE(stepUntil([&] { return glass->getWaterPercent() <= 30.0f; }, 3.0f));
    // Lifting the finger from the glass is a bite too, and now the meal is over.
    driver.touchUp(onGlass);
    driver.step();
    EXPECT_FALSE(isPlaying(kDrinkSound));
    // The eleventh bite, the lift itself, is what finds the glass drunk; drinking alone does not
    // end the meal.
    EXPECT_TRUE(share->getUILayout()->eatAgainIsShow());
}

TEST_F(ShareSceneTest, EatingAgainLaysOutAnUneatenPlateAndTheButtonComesBackWhenItIsFinished)
{
    openShare([] { DecorationStandIn::addGlass(1, Vec2(700, 420)); });
    ASSERT_NE(share, nullptr);
    DecorateManager* plate = DecorateManager::getInstance();
    DrinkUtil* glass = plate->getShareDrinks().at(0);
    driver.touchDown(glass->convertToWorldSpace(Vec2::ZERO));
    driver.advance(2.0f);
    // Lifting is the first bite, and with the four below that makes five, so the first measure
    // comes with the glass already drunk.
    driver.touchUp(table());
    driver.step();
    bite(4);
    ASSERT_TRUE(plate->finishedEat());
    ASSERT_TRUE(stepUntil([&] { return again()->isEnabled(); }, 2.5f));
    // Keeps the eaten layer alive after its replacement, so its parent can still be read and the
    // new layer cannot be given the same address, which would defeat the comparison below.
    RefPtr<MakeEatLayer> eaten = plate->getFoodEatLayer();
    // The new plate must have as many children as this. More would mean that parts of the eaten
    // one stayed beneath it.
    const std::size_t pieces = share->getFoodLayer()->getChildrenCount();

    press(TAG_AGAIN);
    EXPECT_FALSE(again()->isVisible());
    EXPECT_TRUE(again()->isEnabled());
    EXPECT_FALSE(plate->finishedEat());
    EXPECT_EQ(share->getFoodLayer()->getChildrenCount(), pieces);
    EXPECT_EQ(eaten->getParent(), nullptr);
    // A new layer, not the old one reset. A pointer to the eating layer or to a glass fetched
    // before the press belongs to the old plate and must be fetched again.
    ASSERT_NE(plate->getFoodEatLayer(), eaten.get());
    EXPECT_EQ(plate->getFoodEatLayer()->getEatCount(), 0);
    ASSERT_EQ(plate->getShareDrinks().size(), 1u);
    EXPECT_EQ(plate->getShareDrinks()[0]->getWaterPercent(), 100.0f);

    // The press was no bite (the button takes it); the new plate needs its own glass drunk.
    bite(10);
    EXPECT_FALSE(share->getUILayout()->eatAgainIsShow());
    // Fetched again from the manager, because the glass from the start of the test was part of the
    // plate that was replaced.
    DrinkUtil* full = plate->getShareDrinks()[0];
    driver.touchDown(full->convertToWorldSpace(Vec2::ZERO));
    driver.advance(2.0f);
    // The lift is the eleventh bite on this plate and the first with its glass drunk, so the
    // button returns here.
    driver.touchUp(table());
    driver.step();
    EXPECT_TRUE(share->getUILayout()->eatAgainIsShow());
}

TEST_F(ShareSceneTest, SavingShowsWhatTheAlbumAnswered)
{
    struct Case {
        const char* name;
        bool storageFolder;  // otherwise the platform tells no storage path
        bool savable;        // the folder can take the album
        Size size;
        const char* text;
    };
    // The refusal's longer text gets a dialog 1.1 times the normal size: 651 x 1.1 = 716.1 and 456
    // x 1.1 = 501.6.
    const Case cases[] = {
        {"saved", true, true, Size(651, 456), "Your image has been saved to your Camera Roll!"},
        {"no storage path", false, false, Size(716.1f, 501.6f),
         "This app does not have access to your photos.You can enable access in Privacy Setting."},
        {"the album cannot be written", true, false, Size(716.1f, 501.6f),
         "This app does not have access to your photos.You can enable access in Privacy Setting."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so that the album holds nothing from the case before when its
        // files are counted.
        TempFolder folder;
        if (c.storageFolder) {
            // An album name taken by a file makes the write fail.
            if (!c.savable) folder.write("BBQ", "not a folder");
            useStorage(folder.path());
        } else {
            useStorage("");
        }
        // Forgets the calls of earlier cases; the refreshDCIM count below is for this case alone.
        systemFunctions->clearCalls();
        openShare();
        ASSERT_NE(share, nullptr);

        press(TAG_DOWNLOAD);
        Dialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getDialogType(), DIALOG_OK);
        EXPECT_EQ(dialog->getDialogSize(), c.size);
        EXPECT_EQ(dialog->getContentLabel()->getString(), c.text);
        EXPECT_EQ(dialog->getLocalZOrder(), DIALOG_TAG);
        EXPECT_EQ(dialog->getPosition(), director()->getVisibleOrigin());
        // The answer came before the save returned and enabled the button again at once.
        EXPECT_TRUE(button(TAG_DOWNLOAD)->isEnabled());

        // Listed only when the save can succeed. In the other cases BBQ is a plain file or was
        // never created, so there is no folder to list.
        const std::vector<std::string> album = c.savable ? namesIn(folder.file("BBQ")) : std::vector<std::string>();
        // An ASSERT, because album[0] is read next.
        ASSERT_EQ(album.size(), c.savable ? 1u : 0u);
        if (c.savable) {
            Image written;
            // Decoding the file again proves a whole picture was written, and 960 by 640 that it
            // covers the full screen.
            EXPECT_TRUE(written.initWithImageFile(folder.file("BBQ/" + album[0])));
            EXPECT_EQ(written.getFileType(), Image::Format::JPG);
            EXPECT_EQ(written.getWidth(), 960);
            EXPECT_EQ(written.getHeight(), 640);
        }
        // Follows the storage folder, not the success of the save: the case whose album cannot be
        // written expects one call too.
        EXPECT_EQ(systemFunctions->countCalls("refreshDCIM"), c.storageFolder ? 1u : 0u);

        // OK closes it; no further dialog comes when the pause ends.
        dialog->onBack();
        // Waits beyond the pause after a press, so that a second, late answer would have shown up
        // by now.
        driver.advance(1.2f);
        EXPECT_EQ(openDialog(), nullptr);
        EXPECT_TRUE(button(TAG_DOWNLOAD)->isEnabled());
    }
}

TEST_F(ShareSceneTest, EMailingTwiceWithinASecondSendsOneMailWithTheScreenshot)
{
    useStorage(storage.path());
    openShare();
    ASSERT_NE(share, nullptr);
    const std::string shot = storage.path() + "/shotscreen.png";

    press(TAG_EMAIL);
    // The button is off from the press on, which is why the press half a second later sends
    // nothing.
    EXPECT_FALSE(button(TAG_EMAIL)->isEnabled());
    driver.advance(0.5f);
    press(TAG_EMAIL);
    // With one call recorded, lastArgs can only be that of the first press.
    ASSERT_EQ(systemFunctions->countCalls("sendEmailAndFilePic"), 1u);
    EXPECT_EQ(systemFunctions->lastArgs("sendEmailAndFilePic"),
              (ValueVector{Value("BBQ"),
                           Value("Check out the BBQ I just made!  Download the app from the link below and see if "
                                 "you can make a better one!"),
                           Value(shot)}));
    Image written;
    ASSERT_TRUE(written.initWithImageFile(shot));
    EXPECT_EQ(written.getFileType(), Image::Format::PNG);
    EXPECT_EQ(written.getWidth(), 960);

    // 0.5 + 0.5 brings the time since the first press to the full second after which the button
    // works again.
    driver.advance(0.5f);
    EXPECT_TRUE(button(TAG_EMAIL)->isEnabled());
    press(TAG_EMAIL);
    EXPECT_EQ(systemFunctions->countCalls("sendEmailAndFilePic"), 2u);
}

TEST_F(ShareSceneTest, WithoutAWritableStorageFolderTheMailStillGoesOut)
{
    struct Case {
        const char* name;
        std::string storage;
        std::string path;  // what the mail names
        const char* logLine;
    };
    // A path inside the temporary folder that is never created, so writing there has to fail.
    const std::string missing = storage.file("gone");
    const Case cases[] = {
        {"no storage path: nothing is written at the root", "", "/shotscreen.png",
         "share: no storage folder; the screenshot is not written"},
        {"the folder is gone", missing, missing + "/shotscreen.png", "share: cannot write the screenshot %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useStorage(c.storage);
        // Clears the mail of the case before, so lastArgs cannot answer for a press that sent
        // nothing.
        systemFunctions->clearCalls();
        openShare();
        ASSERT_NE(share, nullptr);
        press(TAG_EMAIL);
        // Argument 2 is the picture's path, after the subject and the text. The mail names it even
        // though nothing was written there.
        EXPECT_EQ(systemFunctions->lastArgs("sendEmailAndFilePic").at(2), Value(c.path));
        std::string expected = c.logLine;
        // Puts the path in place of the two characters %s. The first case's line has none and
        // stays as it is.
        if (auto at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, c.path);
        EXPECT_TRUE(driver.log().contains(expected)) << expected;
        // A failed write must not create the folder on the way.
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
}

TEST_F(ShareSceneTest, NoToStartingOverKeepsThePlayAndTheBackKeyWorksAgain)
{
    GameDataManager::getInstance()->finishedFoods = recordedMeal();
    openShare();
    ASSERT_NE(share, nullptr);
    KeypadDispatchCenter* keys = KeypadDispatchCenter::getInstance();
    // Taken with the screen open and no dialog, so it includes the screen's own place among the
    // key's listeners.
    const std::size_t registered = keys->getDelegateCount();

    press(TAG_HOME);
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogType(), DIALOG_YES_NO);
    EXPECT_EQ(dialog->getDialogSize(), Size(651, 456));
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Do you want to start over with a new food?");
    EXPECT_EQ(dialog->getPosition(), director()->getVisibleOrigin());
    EXPECT_TRUE(button(TAG_HOME)->isEnabled());
    // The screen steps down while the question is open. Otherwise Back would pop the scene from
    // under the dialog.
    EXPECT_EQ(keys->getDelegateCount(), registered - 1);
    // While the question is open the key reaches nobody.
    driver.pressBack();
    EXPECT_EQ(openDialog(), dialog);

    // Gives the answer No; the test for Yes uses onBack instead.
    dialog->dismiss();
    driver.step();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(keys->getDelegateCount(), registered);
    // All four recorded foods are still there, so asking alone changes nothing.
    EXPECT_EQ(GameDataManager::getInstance()->finishedFoods.size(), 4u);
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), standIn->getContentLayer());

    driver.pressBack();
    driver.step();
    EXPECT_EQ(runningSceneName(), DecorationStandIn::kName);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(ShareSceneTest, YesToStartingOverEmptiesThePlayAndGoesHomeThroughTheAdScreen)
{
    GameDataManager::getInstance()->finishedFoods = recordedMeal();
    GameDataManager::getInstance()->stickItems = {"0,1"};
    openShare();
    ASSERT_NE(share, nullptr);
    press(TAG_HOME);
    // On this dialog onBack stands for Yes, and the screen starts to leave.
    openDialog()->onBack();
    ASSERT_TRUE(stepUntil([&] { return findInScene<AdLoadingLayerBase>() != nullptr; }, 1.0f));
    EXPECT_TRUE(GameDataManager::getInstance()->finishedFoods.empty());
    EXPECT_TRUE(GameDataManager::getInstance()->stickItems.empty());
    // The plate is taken out of the decoration scene at once, before the ad screen ends. This is
    // why Back must no longer work.
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), nullptr);
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 1u);

    // No Back reaches the screen now: it would pop onto the emptied plate.
    driver.pressBack();
    driver.step();
    // The ad layer lies on the share screen itself, so the running scene keeps its name and both
    // scenes stay on the stack.
    EXPECT_EQ(runningSceneName(), "ShareScene");
    EXPECT_EQ(director()->getSceneCount(), 2u);

    // Leaves time for the ad screen to run its course. Home then stands alone, with the share and
    // decoration scenes both gone.
    ASSERT_TRUE(stepUntilScene("HomeScene", 10.0f));
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(ShareSceneTest, BackClosesAnOpenDialogFirstAndThenPopsOnce)
{
    // With a further scene below the decoration scene the stack is three deep, so a second pop
    // would really happen and show in the count.
    openShareOverAnotherScene();
    ASSERT_NE(share, nullptr);
    press(TAG_DOWNLOAD);
    ASSERT_NE(openDialog(), nullptr);

    driver.pressBack();
    driver.step();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(runningSceneName(), "ShareScene");
    // The sound belongs to leaving the screen, so closing a dialog must not play it.
    EXPECT_EQ(timesPlayed("sound/basic/previous.mp3"), 0u);

    // Twice in one frame: one pop, to the decoration scene and no further.
    driver.pressBack();
    driver.pressBack();
    driver.step();
    EXPECT_EQ(runningSceneName(), DecorationStandIn::kName);
    // 3 - 1 = 2; two pops would leave 1.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(timesPlayed("sound/basic/previous.mp3"), 1u);
    EXPECT_TRUE(driver.log().contains("========ShareScene::onKeyBackClicked"));
    EXPECT_EQ(standIn->enters, 2) << "the decoration scene came back";
}

TEST_F(ShareSceneTest, TheBackButtonAndTheBackKeyInOneFramePopOnce)
{
    for (bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst ? "button first" : "key first");
        // Holds the popped scene, so isLeaving can be asked after the stack has let go of it.
        RefPtr<ShareScene> leaving = openShareOverAnotherScene();
        ASSERT_NE(share, nullptr);
        // Found before Back is pressed, while the button is sure to be on the running screen.
        const Vec2 back = centreOf(button(TAG_BACK));
        if (!buttonFirst) driver.pressBack();
        // Bare touches with no frame between them and the key, so that both requests wait for the
        // same step.
        driver.touchDown(back);
        driver.touchUp(back);
        if (buttonFirst) driver.pressBack();
        driver.step();
        EXPECT_TRUE(leaving->isLeaving());
        EXPECT_EQ(runningSceneName(), DecorationStandIn::kName);
        EXPECT_EQ(director()->getSceneCount(), 2u);
    }
}

TEST_F(ShareSceneTest, BackAfterNextInTheSameFrameDoesNotPopTheDecorationScene)
{
    openShare();
    ASSERT_NE(share, nullptr);
    // Next, the key and the Back button all come before the first step, so Back arrives while the
    // change of scene is still pending.
    const Vec2 next = centreOf(button(TAG_NEXT));
    driver.touchDown(next);
    driver.touchUp(next);
    driver.pressBack();
    const Vec2 back = centreOf(button(TAG_BACK));
    driver.touchDown(back);
    driver.touchUp(back);
    ASSERT_TRUE(stepUntilScene("PackageLoadingScene", 2.0f));
    // No sound shows that both Backs were refused, not just overtaken by the new scene.
    EXPECT_EQ(timesPlayed("sound/basic/previous.mp3"), 0u);
    driver.step();
    // One frame after the new scene runs, the decoration scene beneath has been dropped.
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(ShareSceneTest, TheBackButtonReturnsToTheDecorationSceneWithThePlateAsItWas)
{
    openShare([] { DecorationStandIn::addGlass(1, Vec2(700, 420)); });
    ASSERT_NE(share, nullptr);
    // The children of each layer kind, with 0 for a missing layer, so that a layer that appears or
    // vanishes with content is noticed as well.
    std::vector<std::size_t> before;
    for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) {
        Layer* layer = DecorateManager::getInstance()->getLayer(kind);
        before.push_back(layer ? layer->getChildrenCount() : 0u);
    }
    bite(3);
    press(TAG_BACK);
    EXPECT_EQ(runningSceneName(), DecorationStandIn::kName);
    EXPECT_EQ(timesPlayed("sound/basic/previous.mp3"), 1u);
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), standIn->getContentLayer());
    for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) {
        Layer* layer = DecorateManager::getInstance()->getLayer(kind);
        EXPECT_EQ(layer ? layer->getChildrenCount() : 0u, before[static_cast<std::size_t>(kind)]) << kind;
    }

    // The same plate is shared again, uneaten.
    pushShare();
    ASSERT_NE(share, nullptr);
    // The three bites were made on the copy, so a new copy of the same model starts at zero.
    EXPECT_EQ(DecorateManager::getInstance()->getFoodEatLayer()->getEatCount(), 0);
    EXPECT_EQ(DecorateManager::getInstance()->getShareDrinks().size(), 1u);
}

TEST_F(ShareSceneTest, LeavingStopsTheDrinkingSound)
{
    struct Case {
        const char* name;
        bool onGlass;  // else the drink rectangle
    };
    for (const Case& c : {Case{"the drink rectangle", false}, Case{"a glass", true}}) {
        SCOPED_TRACE(c.name);
        openShare([] { DecorationStandIn::addGlass(1, Vec2(700, 420)); });
        ASSERT_NE(share, nullptr);
        // A glass and the rectangle start the same sound by different ways, so each is tried.
        // (133, 508) is the rectangle's middle.
        const Vec2 at = c.onGlass
                            ? DecorateManager::getInstance()->getShareDrinks().at(0)->convertToWorldSpace(Vec2::ZERO)
                            : Vec2(133, 508);
        driver.touchDown(at);
        driver.step();
        ASSERT_TRUE(isPlaying(kDrinkSound));
        // The finger is still down, so no touch end stops the loop; leaving has to do it.
        driver.pressBack();
        driver.step();
        EXPECT_EQ(runningSceneName(), DecorationStandIn::kName);
        EXPECT_FALSE(isPlaying(kDrinkSound));
        // Releases the finger held since before the pop, so the next case starts without a touch.
        driver.touchCancel();
    }
}

TEST_F(ShareSceneTest, NextEmptiesThePlayAndLeadsToThePackageLoadingScreenAlone)
{
    GameDataManager::getInstance()->finishedFoods = recordedMeal();
    GameDataManager::getInstance()->stickItems = {"0,1", "1,1"};
    openShare();
    ASSERT_NE(share, nullptr);
    press(TAG_NEXT);
    EXPECT_FALSE(button(TAG_NEXT)->isEnabled());
    EXPECT_TRUE(GameDataManager::getInstance()->finishedFoods.empty());
    EXPECT_TRUE(GameDataManager::getInstance()->stickItems.empty());
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), nullptr);
    // The layers are emptied at the press, not when the next scene arrives.
    EXPECT_EQ(DecorateManager::getInstance()->getLayer(LAYER_EATABLE), nullptr);
    EXPECT_EQ(timesPlayed("sound/basic/next.mp3"), 1u);

    ASSERT_TRUE(stepUntilScene("PackageLoadingScene", 2.0f));
    // The scene beneath goes one frame after the new one has arrived, so the count is read after a
    // further step.
    driver.step();
    EXPECT_EQ(director()->getSceneCount(), 1u) << "the decoration scene beneath is dropped";
}

TEST_F(ShareSceneTest, TwentyPlaysThroughNextLeaveOneSceneBelowTheRunningOneAtMost)
{
    std::size_t deepest = 0;
    // Looks at the stack after each frame, transitions included, because the depth could rise for
    // a moment and be back to normal once the scene has settled. The first step lets the requested
    // change begin, so the old scene is not taken for the result.
    auto settleWatching = [&](const std::string& name) {
        driver.step();
        return stepUntil(
            [&] {
                deepest = std::max(deepest, director()->getSceneCount());
                return !director()->isInTransition() && runningSceneName() == name;
            },
            3.0f);
    };
    runScene(DecorationStandIn::scene());
    for (int play = 0; play < 20; ++play) {
        SCOPED_TRACE(play);
        SceneManager::pushTheScene<ShareScene>(0);
        ASSERT_TRUE(settleWatching("ShareScene"));
        // The screen was pushed here and not by the fixture, so share is set by hand for the
        // helpers that use it.
        share = findInScene<ShareScene>();
        press(TAG_NEXT);
        ASSERT_TRUE(settleWatching("PackageLoadingScene"));
        // The next food's way back to decoration, shortened.
        SceneManager::replaceTheScene<DecorationStandIn>(true, -1);
        ASSERT_TRUE(settleWatching(DecorationStandIn::kName));
    }
    // The share screen over the decoration scene makes 2. If a play left a scene behind, the depth
    // would grow with the plays and pass this long before the twentieth.
    EXPECT_EQ(deepest, 2u);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

}  // namespace
