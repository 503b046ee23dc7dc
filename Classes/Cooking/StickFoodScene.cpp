// StickFoodScene: the entrance, the category buttons and the list, the placement and refusal of
// pieces on the stick, Reset and the skewer's record on Next.
#include "StickFoodScene.h"

#include <string>

#include "AppDelegate.h"
#include "AudioHelp.h"
#include "Dialog.h"
#include "ExpandScrollView.h"
#include "FoodData.h"
#include "FoodPictures.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "ItemButton.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// The list strip's height and its y; each entry is placed inside it at kEntryY.
constexpr float kListHeight = 280.0f;
constexpr float kListY = 160.0f;
// The stick's resting place. The entrance and Reset both start it one visible width left of this,
// and the spin's relative move ends here.
constexpr float kStickX = 460.0f;
constexpr float kStickY = 500.0f;
// Each list entry: a plate with the piece's icon on it, 300 points apart.
constexpr float kFirstEntryX = 250.0f;
constexpr float kEntrySpacing = 300.0f;
constexpr float kEntryY = 130.0f;
// Wide enough for ten entries: the last one sits at 250 + 9 * 300 = 2950, which leaves 450 points
// between its middle and the right end. More items per category need a wider content.
constexpr float kListContentWidth = 3400.0f;

// The path is relative, so callers pass it through localPath. Type 2 gives "choose/btn_type2.png",
// or "choose/btn_type2_h.png" when highlighted.
std::string typeButtonPicture(int type, bool highlighted)
{
    return "choose/btn_type" + std::to_string(type) + (highlighted ? "_h.png" : ".png");
}

// The stick's spin off to the right, or in from the left: one visible width and a full turn.
FiniteTimeAction* stickSpin()
{
    // Both actions are relative, so one spin serves for leaving and for coming in, and the full
    // turn leaves the stick upright again.
    return Spawn::create({MoveBy::create(1.0f, Vec2(visibleSize.width, 0)), RotateBy::create(1.0f, 360.0f)});
}

}  // namespace

StickFoodScene* StickFoodScene::create()
{
    return createAutoreleased<StickFoodScene>();
}

Scene* StickFoodScene::scene()
{
    return SceneManager::wrapInScene(create(), "StickFoodScene");
}

// Virtual and called from init rather than the constructor, so a subclass's override takes effect.
// It runs before the first picture is loaded.
void StickFoodScene::_initData()
{
    setExPath("content/make/skewer/");
    selectedType = 0;
    selectedTypeButton = nullptr;
    canAddFood = true;
    stepCode = NEXT_GRILL_SKEWER;
}

// Sets up the entrance on a timeline: the category buttons drop from 0.5 s on, the first is
// highlighted at about 3.4 s, and the stick spins in from 4 s to 5 s. The list is built at 4 s,
// waits one second and slides for half a second, so category taps count from about 5.5 s.
bool StickFoodScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    const float W = visibleSize.width;

    Sprite* background = Sprite::create(localPath("choose/bg.jpg"));
    TiskVisibleRect::setPosition(background, 480, 320);
    addChildToBGLayer(background);

    stick = Sprite::create(localPath("stick.png"));
    stick->setLocalZOrder(kStickZ);
    TiskVisibleRect::setPosition(stick, kStickX - W, kStickY);
    addChildToContentLayer(stick);
    stick->runAction(
        Sequence::create({DelayTime::create(4.0f),
                          CallFunc::create([] { AudioHelp::getInstance()->playEffect("stick.mp3"); }), stickSpin()}));

    runAction(Sequence::create({DelayTime::create(4.0f), CallFunc::create([this, W] {
                                    // _showFoodScrollView puts the list at its resting place, so
                                    // it is pushed one width right before the slide, which moves
                                    // it back by the same width.
                                    _showFoodScrollView(0);
                                    itemList->setPositionX(itemList->getPositionX() + W);
                                    _slideListIn(1.0f);
                                })}));

    for (int type = 0; type < kCategoryCount; ++type) _addTypeButton(type);
    // Timed to the first button's landing: 0.5 s of waiting plus 0.3 s of falling.
    runAction(Sequence::create(
        {DelayTime::create(0.8f), CallFunc::create([] { AudioHelp::getInstance()->playEffect("icon_drop.mp3"); })}));

    // The codes live in the shared data manager and outlast a scene, so those of an earlier skewer
    // have to go before the first tap.
    GameDataManager::getInstance()->stickItems.clear();
    return true;
}

// Drops one category button in from above and then keeps it hopping. The tag holds the category,
// which the tap handler and the picture choice read back.
void StickFoodScene::_addTypeButton(int type)
{
    const float H = visibleSize.height;
    const std::string plain = localPath(typeButtonPicture(type, false));
    ui::Button* button = ui::Button::create(plain, plain, plain);
    button->setTag(type);
    // The buttons stand at x 115, 345, 575 and 805. They start one visible height above their
    // resting y of 140, and the entrance's move of -H brings them down to it.
    TiskVisibleRect::setPosition(button, 115.0f + 230.0f * static_cast<float>(type), H + 140.0f);
    button->addTouchEventListener(
        [this](Ref* sender, ui::Widget::TouchEventType event) { _onTypeCallBack(sender, event); });
    addChildToUILayer(button);

    std::vector<FiniteTimeAction*> idle = {DelayTime::create(6.0f)};
    // Only the first button hops with a sound, whichever category is selected.
    if (type == 0) idle.push_back(CallFunc::create([] { AudioHelp::getInstance()->playEffect("icon_jump.mp3"); }));
    // The squash takes 0.3 + 0.2 s, as long as the jump, so both end together with the button back
    // at its place and at scale 1. It can therefore repeat without drifting.
    idle.push_back(Spawn::create({JumpBy::create(0.5f, Vec2::ZERO, 30.0f, 1),
                                  Sequence::create({ScaleTo::create(0.3f, 1.1f, 0.9f), ScaleTo::create(0.2f, 1.0f)})}));
    // The cycle first runs when the entrance is over, so it needs an owner until then. The
    // lambda's copy of this RefPtr is that owner.
    RefPtr<FiniteTimeAction> cycle(Sequence::create(idle));

    // Each button starts half a second after the one before it. The endless hop is launched by a
    // callback as an action of its own, because a sequence could never get past an endless step.
    std::vector<FiniteTimeAction*> entrance = {
        DelayTime::create(0.5f + 0.5f * static_cast<float>(type)),
        EaseBackOut::create(MoveBy::create(0.3f, Vec2(0, -H))),
        ScaleTo::create(0.3f, 1.2f, 1.0f),
        ScaleTo::create(0.3f, 1.0f),
        CallFunc::create([button, cycle] { button->runAction(RepeatForever::create(cycle.get())); }),
    };
    // Only the category selected at the start gets these steps. Until they run selectedTypeButton
    // is null, which _onTypeCallBack allows for.
    if (type == selectedType) {
        entrance.push_back(DelayTime::create(2.0f));
        entrance.push_back(CallFunc::create([this, button] {
            selectedTypeButton = button;
            _setTypeButtonPictures(button, true);
        }));
    }
    button->runAction(Sequence::create(entrance));
}

void StickFoodScene::_setTypeButtonPictures(ui::Button* button, bool highlighted)
{
    const std::string picture = localPath(typeButtonPicture(button->getTag(), highlighted));
    button->loadTextures(picture, picture, "");
}

// Fills the list with the plates and icons of one category and leaves it at its resting place, at
// the left end. Callers that want it to slide in move it aside afterwards.
void StickFoodScene::_showFoodScrollView(int type)
{
    // The test for itemList matters on the first call: category 0 is already selected then, but no
    // list has been built yet.
    if (type == selectedType && itemList) return;
    if (!itemList) {
        itemList = ExpandScrollView::create();
        addChildToContentLayer(itemList);
        itemList->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        itemList->setContentSize(Size(visibleSize.width, kListHeight));
    } else {
        // The list itself is reused; only the former category's plates and icons go.
        itemList->getInnerContainer()->removeAllChildren();
    }
    selectedType = type;
    TiskVisibleRect::setPosition(itemList, 0, kListY, BORDER_LEFT, BORDER_NONE);

    Node* container = itemList->getInnerContainer();
    for (int i = 0; i < kItemsPerCategory; ++i) {
        // Plate and icon share this middle: item 0 at x 250, item 1 at 550, up to item 9 at 2950.
        const Vec2 at(kFirstEntryX + kEntrySpacing * static_cast<float>(i), kEntryY);
        Sprite* plate = Sprite::create(localPath("plate.png"));
        plate->setPosition(at);
        container->addChild(plate);
        ItemButton* item = ItemButton::create();
        item->initWithName(FoodPictures::skewerIcon(type, i));
        container->addChild(item);
        item->setPosition(at);
        // The tag is the item's index within the category. _onItemCallBack combines it with
        // selectedType, so the list must always show the selected category.
        item->setTag(i);
        item->clickCallback = [this](ItemButton* tapped) { _onItemCallBack(tapped); };
    }
    itemList->setInnerContainerSize(Size(kListContentWidth, kListHeight));
    itemList->setInnerContainerPosition(Vec2::ZERO);
}

// The move is relative, so the caller must have put the list exactly one visible width right of
// its place. listReady is never cleared again; it only holds back category taps during the first
// entrance.
void StickFoodScene::_slideListIn(float delaySeconds)
{
    std::vector<FiniteTimeAction*> steps;
    if (delaySeconds > 0) steps.push_back(DelayTime::create(delaySeconds));
    steps.push_back(MoveBy::create(0.5f, Vec2(-visibleSize.width, 0)));
    steps.push_back(CallFunc::create([this] {
        itemList->scrollToLeft(1.0f, true);
        listReady = true;
    }));
    itemList->runAction(Sequence::create(steps));
}

// Switches the category once the finger is lifted. Nothing happens before the first list has come
// in, while a piece is in flight, during a reset, or for the button already selected.
void StickFoodScene::_onTypeCallBack(Ref* sender, ui::Widget::TouchEventType type)
{
    if (!listReady || !canAddFood || type != ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button || button == selectedTypeButton) return;

    if (selectedTypeButton) _setTypeButtonPictures(selectedTypeButton, false);
    _setTypeButtonPictures(button, true);
    selectedTypeButton = button;
    _showFoodScrollView(button->getTag());

    // A former slide may still be running. It is stopped and the position set afresh, since its
    // remaining steps would otherwise add to the new relative move and the list would end too far
    // left.
    itemList->stopAllActions();
    TiskVisibleRect::setPosition(itemList, visibleSize.width, kListY, BORDER_LEFT, BORDER_NONE);
    _slideListIn(0.0f);
}

// Starts one piece on its way. Taps are closed from here until the flight, the refusal or a reset
// ends, so there is never more than one moving piece and the one before it is at rest when
// _addFood measures it.
void StickFoodScene::_onItemCallBack(ItemButton* item)
{
    // A touch that scrolled the list is a drag, not a choice.
    if (!canAddFood || itemList->isScrolled()) return;
    AudioHelp::getInstance()->playSelectedEffect();
    canAddFood = false;
    // An empty stick means this is the first piece, also after a reset has removed the former
    // ones.
    if (stick->getChildrenCount() == 0) uiLayout->showResetLayout(true);
    Sprite* piece = Sprite::create(FoodPictures::skewerPiece(selectedType, item->getTag(), STAGE_RAW));
    _addFood(piece, item->getTag());
}

// Works out where the piece belongs and whether it may stay. It becomes a child of the stick
// first, so a refused piece counts as a child too until its animation removes it.
void StickFoodScene::_addFood(Sprite* piece, int item)
{
    // Counted before the piece is added, so n is its index and its tag, and n - 1 is the tag of
    // its left neighbour.
    const int n = static_cast<int>(stick->getChildrenCount());
    piece->setTag(n);
    stick->addChild(piece);
    piece->setAnchorPoint(Vec2(0.0f, 0.5f));

    const Size stickSize = stick->getContentSize();
    const float width = piece->getContentSize().width;
    // StickFoodHelp::threadPiece lays pieces out the same way with its own 150 and 8. Change both
    // together, or a skewer built from its codes will differ from the one made here.
    Vec2 target(kFirstPieceX, stickSize.height / 2);
    if (Node* previous = n > 0 ? stick->getChildByTag(n - 1) : nullptr) {
        target = Vec2(previous->getBoundingBox().getMaxX() + kPieceGap, previous->getPositionY());
    }

    // On a stick 900 wide, a neighbour ending at 600 puts a piece 120 wide at 608 to 728. That is
    // within 870, so it is accepted, but past 710, so it makes the stick full. Taps stay possible
    // on a full stick; a sixth piece (n = 5) is refused here even if it would fit.
    if (target.x + width > stickSize.width - kRefuseMargin || n >= kMaxPieces) {
        _refuse(piece);
        return;
    }
    // Item 7 of category 2 is stored as "2,7". Refused pieces have returned above, so the codes
    // match the pieces that stay, from left to right.
    GameDataManager::getInstance()->stickItems.push_back(std::to_string(selectedType) + "," + std::to_string(item));
    _accept(piece, target, target.x + width > stickSize.width - kFullMargin || n >= kMaxPieces - 1);
}

// Shows the piece bumping against the stick's right end and falling off, about 1.6 s in all, then
// explains why. Next is hidden meanwhile and comes back at the end, even if the stick was not full
// before.
void StickFoodScene::_refuse(Sprite* piece)
{
    const Size stickSize = stick->getContentSize();
    uiLayout->hideNext();
    piece->setPosition(stickSize.width, stickSize.height / 2);
    AudioHelp::getInstance()->playEffect("remove_skewer.mp3");
    piece->runAction(
        Sequence::create({MoveBy::create(0.3f, Vec2(-200, 0)), EaseBounceOut::create(ScaleTo::create(0.3f, 0.5f, 1.0f)),
                          EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                          JumpBy::create(0.5f, Vec2(-visibleSize.width, -visibleSize.height), 200.0f, 1),
                          CallFunc::create([this, piece] {
                              piece->removeFromParent();
                              openDialog(kSceneDialogSize, kNoSpaceText, DIALOG_OK);
                              // A reset empties the stick after one second, so a refusal near its
                              // end can still get here. It then leaves taps and Next to the reset.
                              if (resetting) return;
                              canAddFood = true;
                              uiLayout->showNextLayout(true);
                          })}));
}

// Flies the piece from the stick's right end to its place in one second. For a full stick the
// closing effects and Next appear at once, without waiting for the flight.
void StickFoodScene::_accept(Sprite* piece, Vec2 target, bool full)
{
    const Size stickSize = stick->getContentSize();
    AudioHelp::getInstance()->playEffect("stickfood.mp3");
    piece->setPosition(stickSize.width - piece->getContentSize().width, stickSize.height / 2);
    // Starts half a turn over about the x axis; the flight adds the other half, so the piece
    // arrives upright.
    piece->setRotation3D(Vec3(180.0f, 0.0f, 0.0f));
    piece->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(1.0f, target), RotateBy::create(1.0f, Vec3(180.0f, 0.0f, 0.0f))}),
         CallFunc::create([this, piece] {
             // The stars are a child of the piece, so they follow the stick and vanish with the
             // piece on Reset.
             ParticleSystem* stars = ParticleSystem::create("particle/starskewer.plist");
             stars->setPosition(piece->getContentSize().width / 2, piece->getContentSize().height / 2);
             piece->addChild(stars);
             if (!resetting) canAddFood = true;
         })}));
    if (!full) return;
    AudioHelp::getInstance()->playEffect("finish.mp3");
    ParticleSystem* finish = ParticleSystem::create("particle/finish.plist");
    finish->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToUILayer(finish);
    uiLayout->showNextLayout(true);
}

void StickFoodScene::onButtonCallback(ui::Button* button)
{
    ExtensionScene::onButtonCallback(button);
    switch (button->getTag()) {
        case TAG_RESET:
            _reset();
            break;
        case TAG_NEXT:
            _recordSkewer();
            break;
        default:
            break;
    }
}

// Takes two seconds, one spin out and one spin in. The codes are cleared at once, while the pieces
// stay visible until the stick has left.
void StickFoodScene::_reset()
{
    AudioHelp* sounds = AudioHelp::getInstance();
    sounds->playResetEffect();
    // Both flags are needed: canAddFood stops new taps, and resetting keeps a flight or refusal
    // already under way from opening them again.
    canAddFood = false;
    resetting = true;
    uiLayout->hideNext();
    // Hidden so that a second press cannot start another spin over this one. The next first piece
    // shows it again.
    uiLayout->hideReset();
    GameDataManager::getInstance()->stickItems.clear();
    sounds->playEffect("stick1.mp3");

    stick->runAction(Sequence::create({stickSpin(), CallFunc::create([this] {
                                           // Removed only once the stick is out of sight. This
                                           // also ends the actions of any piece still moving.
                                           stick->removeAllChildren();
                                           TiskVisibleRect::setPosition(stick, kStickX - visibleSize.width, kStickY);
                                           AudioHelp::getInstance()->playEffect("stick.mp3");
                                       }),
                                       stickSpin(), CallFunc::create([this] {
                                           resetting = false;
                                           canAddFood = true;
                                       })}));
}

// Adds a finished food made of the current package and the codes in threading order. stickItems
// keeps its codes; they are emptied by Reset or by the next scene.
void StickFoodScene::_recordSkewer()
{
    GameDataManager* data = GameDataManager::getInstance();
    FoodData food;
    food.package = data->packageIndex;
    food.items = data->stickItems;
    data->finishedFoods.push_back(food);
}
