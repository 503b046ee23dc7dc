// The engine sample the host shows until the game's start-up exists: the game's own art as
// sprites (flipped, turned in 3D, spinning), a nine-slice panel with a wrapped TrueType label, a
// translucent colour layer, and a drink glass whose liquid is clipped by an alpha mask.
#include <algorithm>

#include "HostApplication.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

// Builds one fixed scene and gives the host an application that shows it. On launch the
// application makes sure the director has a view, sets the design resolution, and then builds the
// scene from the visible size that follows from it, so these steps must keep their order. Most
// nodes are placed by fractions of that size, and once the scene runs its movement comes from
// actions that repeat forever. Going to the background and back stops and restarts the director's
// animation.
const char* const FONT = "fonts/SWZ721KR.TTF";

// The sprite joins the parent's tree here, so the returned pointer is for further set-up and not
// for the caller to free.
Sprite* addSprite(Node* parent, const char* picture, float x, float y, float scale = 1.0f)
{
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

// A glass as the game builds its drinks: back picture, liquid cut to the glass by a mask, front.
Node* makeGlass()
{
    Node* glass = Node::create();
    glass->addChild(Sprite::create("content/category/drink/glass0.png"));
    Sprite* mask = Sprite::create("content/category/drink/mask.png");
    ClippingNode* clip = ClippingNode::create(mask);
    // Cuts by the mask's alpha instead of its whole rectangle: liquid shows just where the mask is
    // more than about half opaque.
    clip->setAlphaThreshold(0.5f);
    Sprite* liquid = Sprite::create("content/category/drink/drink0.png");
    // Anchored at its foot and moved down by half its height, the liquid stands where a centred
    // picture would, and the y scale lowers its surface alone. A picture 200 high then reaches
    // from -100 to 40 instead of 100.
    liquid->setAnchorPoint(Vec2(0.5f, 0));
    liquid->setPosition(0, -liquid->getContentSize().height / 2);
    liquid->setScaleY(0.7f);
    clip->addChild(liquid);
    // The order values, not the order of the calls, put the front picture over the clipped liquid:
    // 10 is drawn after 0.
    glass->addChild(Sprite::create("content/category/drink/glass2.png"), 10);
    glass->addChild(clip, 0);
    return glass;
}

Scene* makeSampleScene(const Size& size)
{
    Scene* scene = Scene::create();
    float w = size.width, h = size.height;

    Sprite* background = addSprite(scene, "content/home/start_bg.jpg", w / 2, h / 2);
    const Size& picture = background->getContentSize();
    // The larger ratio makes the picture cover the scene, and what sticks out is cut off by the
    // screen. A 960 × 640 picture in a 1136 × 640 scene gets max(1.18, 1) = 1.18. The floor of 1
    // keeps a picture without a size from causing a division by zero.
    background->setScale(std::max(w / std::max(1.0f, picture.width), h / std::max(1.0f, picture.height)));

    Sprite* logo = addSprite(scene, "content/home/logo0.png", w * 0.3f, h - 150, 0.9f);
    // The pulse ends on the 0.9 the logo starts with, so the rounds join without a jump.
    logo->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, 0.95f), ScaleTo::create(1.0f, 0.9f)})));

    addSprite(scene, "content/home/grill0.png", w * 0.3f, 170, 0.5f);
    addSprite(scene, "content/make/bbq/marinade/marinade0_1.png", w * 0.22f, 240, 0.6f);
    Sprite* mirrored = addSprite(scene, "content/make/bbq/marinade/marinade1_1.png", w * 0.38f, 240, 0.6f);
    mirrored->setFlippedX(true);
    Sprite* turning = addSprite(scene, "content/make/skewer/meat/meat0_1.png", w * 0.3f, 300, 0.8f);
    turning->runAction(RepeatForever::create(RotateBy::create(3.0f, Vec3(0, 360, 0))));

    Scale9Sprite* panel = Scale9Sprite::create("dialog/popup_bg.png");
    panel->setInsetLeft(10);
    panel->setInsetTop(10);
    panel->setInsetRight(10);
    panel->setInsetBottom(10);
    panel->setPreferredSize(Size(420, 230));
    panel->setPosition(w * 0.72f, h - 170);
    scene->addChild(panel);
    Label* text =
        Label::createWithTTF("Sprites, a nine-slice panel, a TrueType label, a colour layer and a clipped drink.", FONT,
                             30, Size(360, 190), TextHAlignment::CENTER, TextVAlignment::CENTER);
    text->setColor(Color3B(250, 110, 2));
    // Children count from the panel's lower left corner, so half of 420 × 230 centres the label.
    text->setPosition(210, 115);
    panel->addChild(text);

    Node* glass = makeGlass();
    glass->setPosition(w * 0.72f, 190);
    scene->addChild(glass);
    Node* tilted = makeGlass();
    tilted->setPosition(w * 0.88f, 190);
    tilted->setRotation(12);
    scene->addChild(tilted);

    LayerColor* bar = LayerColor::create(Color4B(0, 0, 0, 140), w, 56);
    scene->addChild(bar);
    Label* caption = Label::createWithTTF("bbq engine sample", FONT, 28);
    caption->setPosition(w / 2, 28);
    bar->addChild(caption);
    return scene;
}

class SampleApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        if (!director->getOpenGLView()) {
            GLView* view = GLView::create("My Game");
            if (!view) return false;
            director->setOpenGLView(view);
        }
        // The game's layout: the 960 × 640 design area fitted whole, the rest of the screen added.
        GLView* view = director->getOpenGLView();
        const Size& frame = view->getFrameSize();
        // A 1136 × 640 frame gives scale 1 and a design size of 1136 × 640; a 1024 × 768 frame
        // gives 1.067 and 960 × 720. The design size always has the frame's shape, so NO_BORDER
        // has nothing to crop.
        float scale = std::min(frame.width / 960.0f, frame.height / 640.0f);
        view->setDesignResolutionSize(frame.width / scale, frame.height / scale, ResolutionPolicy::NO_BORDER);
        director->setAnimationInterval(1.0f / 60.0f);
        director->runWithScene(makeSampleScene(director->getVisibleSize()));
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

}  // namespace

std::unique_ptr<engine::Application> createHostApplication()
{
    return std::make_unique<SampleApplication>();
}
