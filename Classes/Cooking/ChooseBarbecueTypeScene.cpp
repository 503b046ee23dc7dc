// ChooseBarbecueTypeScene: the kind buttons, the title move, the meat list and the choice.
#include "ChooseBarbecueTypeScene.h"

#include <string>

#include "AppDelegate.h"
#include "AudioHelp.h"
#include "BarbecueList.h"
#include "ExpandScrollView.h"
#include "GameDataManager.h"
#include "ItemButton.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Kinds run from 0 to kKindCount - 1, and the same number serves as the button's tag, its name
// suffix and the bbqType that is stored.
constexpr int kKindCount = 2;

// This is the node's name for the lookup in _onItemCallBack, not its picture: the button named
// nametag0 shows nametag3.png.
std::string kindButtonName(int kind)
{
    return "nametag" + std::to_string(kind);
}

}  // namespace

ChooseBarbecueTypeScene* ChooseBarbecueTypeScene::create()
{
    return createAutoreleased<ChooseBarbecueTypeScene>();
}

Scene* ChooseBarbecueTypeScene::scene()
{
    return SceneManager::wrapInScene(create(), "ChooseBarbecueTypeScene");
}

void ChooseBarbecueTypeScene::_initData()
{
    setExPath("content/make/bbq/");
    typeSelected = false;
}

bool ChooseBarbecueTypeScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    Sprite* background = Sprite::create("content/make/bg1.jpg");
    TiskVisibleRect::setPosition(background, 480, 320);
    addChildToBGLayer(background);

    for (int kind = 0; kind < kKindCount; ++kind) {
        const std::string picture = localPath("nametag" + std::to_string(kind + 3) + ".png");
        ui::Button* button = ui::Button::create(picture, picture, picture);
        addChildToUILayer(button);
        // The buttons rest at x 270 and 770, y 360. They start exactly one screen height above
        // that, and the MoveBy below takes the same height off again.
        TiskVisibleRect::setPosition(button, 270.0f + 500.0f * static_cast<float>(kind), visibleSize.height + 360.0f);
        button->setName(kindButtonName(kind));
        button->setTag(kind);
        button->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { _onItemCallBack(sender, type); });
        // Taps are refused until the drop has ended, 2 s after the start, so the move to the title
        // place never competes with the drop.
        button->setEnabled(false);
        button->runAction(
            Sequence::create({DelayTime::create(kDropWaitSeconds),
                              EaseBackOut::create(MoveBy::create(kDropSeconds, Vec2(0, -visibleSize.height))),
                              CallFunc::create([button] { button->setEnabled(true); })}));
    }
    return true;
}

void ChooseBarbecueTypeScene::_onItemCallBack(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED || typeSelected) return;
    auto* chosen = static_cast<ui::Button*>(sender);
    typeSelected = true;
    AudioHelp::getInstance()->playSelectedEffect();
    // Stored at once because _showScrollView and BarbecueList::chooseItem read the kind from here
    // later.
    GameDataManager::getInstance()->bbqType = chosen->getTag();
    // The list comes in a second from now: its pictures load meanwhile, off the frames.
    TextureCache::getInstance()->addImagesInBackground(BarbecueList::pictures(chosen->getTag()));

    ParticleSystem* sparkle = ParticleSystem::create("particle/choose.plist");
    const Size& size = chosen->getContentSize();
    sparkle->setPosition(size.width / 2, size.height / 2);
    // As a child of the tapped button, the sparkle travels with it to the title place.
    chosen->addChild(sparkle);

    for (int kind = 0; kind < kKindCount; ++kind) {
        Node* button = uiLayer->getChildByName(kindButtonName(kind));
        if (!button) continue;
        if (button == chosen) {
            // The list is built only when this one-second move ends. The callback hangs on the
            // button's own action, and the button belongs to this scene.
            button->runAction(Sequence::create({MoveTo::create(1.0f, TiskVisibleRect::getPosition(280, 450)),
                                                CallFunc::create([this] { _showScrollView(); })}));
        } else {
            // On a 960-point-wide screen the middle is 480, so the button at 270 leaves to the
            // left and the one at 770 to the right. A full screen width takes either of them out
            // of view.
            const float away = button->getPositionX() < visibleSize.width / 2 ? -visibleSize.width : visibleSize.width;
            button->runAction(MoveBy::create(0.5f, Vec2(away, 0)));
        }
    }
}

void ChooseBarbecueTypeScene::_showScrollView()
{
    // A list that already exists is emptied and filled again, so the content layer never holds
    // two.
    if (itemList) {
        itemList->getInnerContainer()->removeAllChildren();
    } else {
        itemList = BarbecueList::createList();
        addChildToContentLayer(itemList);
    }
    const int kind = GameDataManager::getInstance()->bbqType;
    for (int i = 0; i < BarbecueList::kItemCount; ++i) {
        BarbecueList::addPlate(itemList, i);
        // Added after its plate at the same position, so the meat covers the plate.
        ItemButton* item = ItemButton::create();
        item->initWithName(BarbecueList::itemPicture(kind, i));
        itemList->getInnerContainer()->addChild(item);
        item->setPosition(BarbecueList::itemPosition(i));
        // The item's index, read back in _onMeatCallBack.
        item->setTag(i);
        item->clickCallback = [this](ItemButton* tapped) { _onMeatCallBack(tapped); };
    }

    // In from the right once the title has settled, then shown from its left end.
    itemList->setPositionX(itemList->getPositionX() + visibleSize.width);
    ExpandScrollView* list = itemList;
    // The MoveBy cancels the shift of one screen width made just above, so the list ends where
    // createList put it. It waits 1 s, slides for 0.5 s and only then scrolls to its left end.
    itemList->runAction(Sequence::create({DelayTime::create(1.0f), MoveBy::create(0.5f, Vec2(-visibleSize.width, 0)),
                                          CallFunc::create([list] { list->scrollToLeft(1.0f, true); })}));
}

void ChooseBarbecueTypeScene::_onMeatCallBack(ItemButton* item)
{
    // This flag is separate from typeSelected because both choices are made in this scene, and the
    // kind is already chosen by the time a meat can be tapped. It stops a second tap from
    // recording a second food.
    if (itemSelected || itemList->isScrolled()) return;
    itemSelected = true;
    BarbecueList::chooseItem(item->getTag());
}
