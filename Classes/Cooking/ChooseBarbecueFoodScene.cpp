// ChooseBarbecueFoodScene: the title of the kind chosen before, the meat list built in place and
// shown once end to end, and the choice.
#include "ChooseBarbecueFoodScene.h"

#include <string>

#include "BarbecueList.h"
#include "ExpandScrollView.h"
#include "GameDataManager.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

void ChooseBarbecueFoodScene::_initData()
{
    setExPath("content/make/bbq/");
    itemSelected = false;
}

bool ChooseBarbecueFoodScene::init()
{
    if (!ExtensionScene::init()) return false;
    // Runs before the first localPath call below, which depends on the folder set there.
    _initData();
    Sprite* background = Sprite::create("content/make/bg1.jpg");
    TiskVisibleRect::setPosition(background, 480, 320);
    addChildToBGLayer(background);

    const int kind = GameDataManager::getInstance()->bbqType;
    // Title pictures are numbered from 3: kind 0 shows nametag3.png and kind 1 shows nametag4.png.
    Sprite* title = Sprite::create(localPath("nametag" + std::to_string(kind + 3) + ".png"));
    TiskVisibleRect::setPosition(title, 280, 450);
    addChildToContentLayer(title);

    itemList = BarbecueList::createList();
    addChildToContentLayer(itemList);
    for (int i = 0; i < BarbecueList::kItemCount; ++i) {
        // The plate goes in before the button at the same position, so that the meat lies on top
        // of it.
        BarbecueList::addPlate(itemList, i);
        const std::string picture = BarbecueList::itemPicture(kind, i);
        ui::Button* item = ui::Button::create(picture, picture, picture);
        item->setPosition(BarbecueList::itemPosition(i));
        // The tag carries the item's index to _onItemCallBack, which passes it to
        // BarbecueList::chooseItem.
        item->setTag(i);
        item->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { _onItemCallBack(sender, type); });
        itemList->getInnerContainer()->addChild(item);
    }

    ExpandScrollView* list = itemList;
    // Starting a scroll does not hold up the sequence, so the second wait has to cover it: the
    // scroll to the right runs from 1 s to 4 s, and the one back starts at 4.5 s and ends at 5.5
    // s.
    runAction(
        Sequence::create({DelayTime::create(1.0f), CallFunc::create([list] { list->scrollToRight(3.0f, true); }),
                          DelayTime::create(3.5f), CallFunc::create([list] { list->scrollToLeft(1.0f, true); })}));
    // Until the first scroll starts, the list stands 300 points in, with item 0 (x 250) centred 50
    // points beyond the left edge.
    itemList->setInnerContainerPosition(Vec2(-300, 0));
    return true;
}

void ChooseBarbecueFoodScene::_onItemCallBack(Ref* sender, ui::Widget::TouchEventType type)
{
    // A touch that ends while the list counts as scrolled is not taken as a choice. The flag is
    // not cleared after a choice, since the scene is then being replaced.
    if (itemSelected || itemList->isScrolled() || type != ui::Widget::TouchEventType::ENDED) return;
    itemSelected = true;
    BarbecueList::chooseItem(static_cast<Node*>(sender)->getTag());
}
