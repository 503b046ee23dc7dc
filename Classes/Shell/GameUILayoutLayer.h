// The navigation buttons every game scene shows at the edges of the screen: start and more games
// on the home screen; Next, Back and Reset while cooking and decorating; save, e-mail, home and
// eat-again on the share screen. Each button is made on the first layout call that needs it and
// reused afterwards; its tag (TAG_...) is what the scene's button hook acts on.
//
// The bar's one callback hears a button when the finger is lifted over it (touch began, moved and
// cancelled do nothing); the bar has no debounce of its own. Positions are design points of the
// 960 × 640 area placed through TiskVisibleRect. Buttons are children of the bar; the members only
// point to them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

enum GameUIButtonTag {
    TAG_PLAY = 0,
    TAG_MORE = 2,
    TAG_BACK = 6,
    TAG_NEXT = 7,
    TAG_RESET = 8,
    TAG_DOWNLOAD = 10,
    TAG_EMAIL = 11,
    TAG_HOME = 14,
    TAG_AGAIN = 15,
};

class GameUILayoutLayer : public engine::Node {
public:
    static GameUILayoutLayer* create();

    std::function<void(engine::ui::Button*)> buttonCallback;

    // Start and more games. Animated: both fade in after 2 s and take presses only then (start
    // then pulses). Not animated: only placed (start a little left), keeping their state.
    void showHomeUILayout(bool animated);
    // Each of these makes its button visible and enabled again (also after hideNext/hideReset)
    // and restarts its animation from the beginning.
    void showNextLayout(bool pulse);
    void showBackLayout(bool pulse);
    void showResetLayout(bool hop);
    void showMakeUILayout(bool pulse);
    // The first flag changes nothing. Animated: the button drops in from above the screen over
    // 2 s, taking no presses until it has landed, then pulses.
    void showEatAgainLayout(bool, bool animated);
    // Save, e-mail and home, plus Next and Back without pulsing; the flag changes nothing.
    void showShareUILayout(bool);
    // The pictures of showShareUILayout's buttons, for a screen that decodes its pictures ahead.
    static const std::vector<std::string>& shareLayoutPictures();
    // Invisible and disabled; nothing when the button was never shown.
    void hideNext();
    void hideReset();
    bool eatAgainIsShow() const;
    // The bar's child with the tag, or null.
    engine::Node* getButton(int tag) const;

private:
    engine::ui::Button* _createButton(const std::string& picture);
    void _onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void _showHomeButtonAnimation(engine::ui::Button* button, float fadeSeconds, float delaySeconds);
    // The button in `slot` (made from `picture` when missing) with the tag.
    engine::ui::Button* _button(engine::ui::Button*& slot, const char* picture, int tag);
    // The common steps of the single-button layouts: shown, enabled, tagged, still.
    engine::ui::Button* _showButton(engine::ui::Button*& slot, const char* picture, int tag);
    void _pulse(engine::ui::Button* button);

    engine::ui::Button* startButton = nullptr;
    engine::ui::Button* moreButton = nullptr;
    engine::ui::Button* nextButton = nullptr;
    engine::ui::Button* backButton = nullptr;
    engine::ui::Button* resetButton = nullptr;
    engine::ui::Button* emailButton = nullptr;
    engine::ui::Button* downloadButton = nullptr;
    engine::ui::Button* homeButton = nullptr;
    engine::ui::Button* againButton = nullptr;
};
