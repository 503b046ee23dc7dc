// HomeLogo: every loop is a sequence repeated forever; the relative moves of the tool net to zero,
// the tomato's turn does not.
#include "HomeLogo.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The position is in the parent's space. The returned pointer owns nothing; the parent keeps the
// sprite alive.
Sprite* addPicture(Node* parent, const char* picture, float x, float y)
{
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

// The turns of 5, -10 and 5 degrees cancel out, so the loop can repeat forever without the leaf
// drifting from its rest angle.
ActionInterval* wiggle(float waitSeconds)
{
    return Sequence::create({RotateBy::create(0.1f, 5.0f), RotateBy::create(0.2f, -10.0f), RotateBy::create(0.1f, 5.0f),
                             DelayTime::create(waitSeconds)});
}

}  // namespace

HomeLogo* HomeLogo::create()
{
    return createAutoreleased<HomeLogo>();
}

bool HomeLogo::init()
{
    if (!Layer::init()) return false;
    // Siblings are drawn in the order they are added, so this sequence puts the frame at the back
    // and the text in front.
    frame = addPicture(this, "content/start/logo/frame.png", 0.0f, 40.0f);
    tomato = addPicture(this, "content/start/logo/tomato.png", 0.0f, 80.0f);
    tool = addPicture(this, "content/start/logo/tool.png", -80.0f, 100.0f);
    leave3 = addPicture(this, "content/start/logo/leave3.png", -130.0f, 70.0f);
    leave1 = addPicture(this, "content/start/logo/leave1.png", 65.0f, 73.0f);
    leave2 = addPicture(this, "content/start/logo/leave2.png", 110.0f, 70.0f);
    text = addPicture(this, "content/start/logo/text.png", 0.0f, 0.0f);
    // A child of the text, so its position counts in the text's space and it follows the text.
    star = addPicture(text, "content/start/logo/star.png", 117.0f, 170.0f);
    return true;
}

// The numbers don't run from left to right: leaf 3 stands at x = -130, leaf 1 at 65 and leaf 2 at
// 110. Any other number gives null.
Sprite* HomeLogo::getLeaf(int number) const
{
    switch (number) {
        case 1:
            return leave1;
        case 2:
            return leave2;
        case 3:
            return leave3;
        default:
            return nullptr;
    }
}

// Meant to be called once after init(): a second call would add a second set of loops on the same
// sprites, and their relative moves would add up.
void HomeLogo::showAnimation()
{
    star->runAction(RepeatForever::create(Sequence::create(
        {FadeIn::create(0.3f), DelayTime::create(1.0f), FadeOut::create(0.1f), DelayTime::create(3.0f)})));
    // The jump has no net offset, so the tomato lands where it started, while the turn beside it
    // leaves it 50 degrees further on every 5 s cycle.
    tomato->runAction(RepeatForever::create(
        Sequence::create({Spawn::create({JumpBy::create(1.0f, Vec2::ZERO, 70.0f, 1), RotateBy::create(1.0f, -50.0f)}),
                          DelayTime::create(4.0f)})));
    // The x moves -20, 5, -5 and 20 sum to zero, and so do the y moves; a changed step needs its
    // counterpart changed too.
    tool->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(-20.0f, 20.0f)), MoveBy::create(0.1f, Vec2(5.0f, -5.0f)),
                          MoveBy::create(0.1f, Vec2(-5.0f, 5.0f)), MoveBy::create(0.5f, Vec2(20.0f, -20.0f)),
                          DelayTime::create(4.0f)})));
    // The differing waits give cycles of 2.2, 2.6 and 2.4 s, so the leaves fall out of step with
    // each other.
    leave3->runAction(RepeatForever::create(wiggle(1.8f)));
    leave1->runAction(RepeatForever::create(wiggle(2.2f)));
    leave2->runAction(RepeatForever::create(wiggle(2.0f)));
}
