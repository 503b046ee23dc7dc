// RoastStickScene: the stick and its pieces, their pictures per stage, the entrance, the return
// after a burn and the finished pose.
#include "RoastStickScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "FoodData.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "SceneManager.h"
#include "StickFoodHelp.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

constexpr int kStickZ = 10;

// The picture of the piece `code` names at `stage`, or "" (logged) when it names none.
std::string piecePicture(const std::string& code, FoodStage stage)
{
    int category = 0;
    int item = 0;
    std::string picture;
    // A code that does not parse and a code with no picture at this stage both end as an empty
    // string, so callers need only the one check.
    if (FoodData::parseCode(code, category, item)) picture = FoodPictures::skewerPiece(category, item, stage);
    if (picture.empty()) log("grill: skipping skewer piece of bad code '%s'", code.c_str());
    return picture;
}

}  // namespace

RoastStickScene* RoastStickScene::create()
{
    return createAutoreleased<RoastStickScene>();
}

Scene* RoastStickScene::scene()
{
    return SceneManager::wrapInScene(create(), "RoastStickScene");
}

void RoastStickScene::_initData()
{
    setExPath(FoodPictures::kSkewerFolder);
    stepCode = NEXT_PACKAGE_LOADING;
}

bool RoastStickScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    _addGrill();

    const std::string stick = localPath("stick.png");
    stickButton = ui::Button::create(stick, stick, stick);
    addChildToContentLayer(stickButton);
    // The drop subtracts exactly the visible height, so kStickAboveScreen (330) is also the height
    // at which the stick comes to rest.
    TiskVisibleRect::setPosition(stickButton, kStickX, visibleSize.height + kStickAboveScreen, BORDER_NONE,
                                 BORDER_NONE);
    // Over the grill and the smoke.
    stickButton->setLocalZOrder(kStickZ);
    stickButton->addTouchEventListener(
        [this](Ref* sender, ui::Widget::TouchEventType type) { _onStickCallBack(sender, type); });
    stickButton->setTouchEnabled(false);
    // The pieces are children of the button, so the drop, the tilt, the scaling and the flips
    // carry them along without actions of their own.
    _addPieces();

    // The move, the tilt and the scaling share kDropSeconds and end together; roasting starts only
    // when the stick lies at its final angle and size.
    stickButton->runAction(Sequence::create(
        {DelayTime::create(1.0f),
         Spawn::create({MoveBy::create(kDropSeconds, Vec2(0, -visibleSize.height)),
                        RotateTo::create(kDropSeconds, kStickRotation), ScaleTo::create(kDropSeconds, kStickScale)}),
         CallFunc::create([this] { _beginRoast(); })}));

    _addSmokeAndGuide();
    return true;
}

void RoastStickScene::_addPieces()
{
    const std::vector<std::string> codes = GameDataManager::getInstance()->stickItems;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        const std::string picture = piecePicture(codes[index], STAGE_RAW);
        // With three codes of which the second is bad, the stick holds two pieces, tagged 0 and 2.
        if (picture.empty()) continue;
        // Tagged by its index in the list (not by the count on the stick), so a skipped code
        // does not shift the later pieces onto their neighbours' codes.
        StickFoodHelp::threadPiece(stickButton, Sprite::create(picture), static_cast<int>(index));
    }
}

// The codes are read again on each call, so stickItems must keep its order and length after
// _addPieces; otherwise a tag would find another piece's code or none.
void RoastStickScene::_showPieces(FoodStage stage)
{
    const std::vector<Node*> pieces = stickButton->getChildren();
    const std::vector<std::string> codes = GameDataManager::getInstance()->stickItems;
    for (Node* node : pieces) {
        auto* piece = dynamic_cast<Sprite*>(node);
        const int tag = node->getTag();
        // Guards the index below: a child that is no sprite, or whose tag lies outside 0 to size -
        // 1, is logged and left as it is while the loop goes on.
        if (!piece || tag < 0 || tag >= static_cast<int>(codes.size())) {
            log("grill: skewer piece tagged %d has no code among %zu", tag, codes.size());
            continue;
        }
        const std::string picture = piecePicture(codes[static_cast<std::size_t>(tag)], stage);
        // A piece whose code gives no picture keeps the one it already shows.
        if (!picture.empty()) piece->setTexture(picture);
    }
}

void RoastStickScene::_doRoast(float)
{
    ++roastStage;
    // The cap applies to the picture only; roastStage itself may run past STAGE_BURNT.
    _showPieces(static_cast<FoodStage>(std::min(roastStage, static_cast<int>(STAGE_BURNT))));
}

// Goes through _doRoast, which first raises the counter, so roastStage ends at STAGE_BURNT + 1 and
// the cap picks the burnt picture. The argument is ignored.
void RoastStickScene::_showBurnt()
{
    roastStage = STAGE_BURNT;
    _doRoast(0.1f);
}

// Sets scale and tilt outright to the values the first drop ended with, so _dropAfterBurn needs
// only the move. roastStage is left alone.
void RoastStickScene::_putBackRaw()
{
    TiskVisibleRect::setPosition(stickButton, kStickX, visibleSize.height + kStickAboveScreen, BORDER_NONE,
                                 BORDER_NONE);
    stickButton->setScale(kStickScale);
    // Only the tilt: a turn about x from a flip stays.
    stickButton->setRotation(kStickRotation);
    _showPieces(STAGE_RAW);
}

// The bounce changes only the course of the fall; the move still ends one visible height lower, at
// the first resting place.
FiniteTimeAction* RoastStickScene::_dropAfterBurn()
{
    return EaseBounceOut::create(MoveBy::create(kDropSeconds, Vec2(0, -visibleSize.height)));
}

Vec3 RoastStickScene::_quarterTurn() const
{
    return Vec3(90, 0, 0);
}

// The move takes half a second, the scaling and the turn a full one, so the stick reaches the
// centre first and the whole action lasts one second.
FiniteTimeAction* RoastStickScene::_finishedPose()
{
    return Spawn::create({MoveTo::create(0.5f, Vec2(visibleSize.width / 2, visibleSize.height / 2)),
                          ScaleTo::create(1.0f, kFinishedScale), RotateTo::create(1.0f, kFinishedRotation)});
}

void RoastStickScene::_onStickCallBack(Ref* sender, ui::Widget::TouchEventType type)
{
    _onFoodCallBack(sender, type);
}
