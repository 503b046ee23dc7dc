// The game's one popup: it darkens the screen, blocks every touch below it, and shows a panel with
// a message and either one OK button or a yes and a no button. A press shrinks the panel away in
// 0.3 s, then runs the callback of that button with the user data and removes the dialog, so a
// callback that changes the scene still finds the dialog in place. A second press during the
// closing animation is ignored. Removing the dialog directly (the Back key) runs no callback.
//
// Callers: create, setContentText, add to the running scene with z-order and tag DIALOG_TAG at
// the visible origin, then assign the callbacks (public members; an unset one is skipped).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

inline constexpr int DIALOG_OK = 1;
inline constexpr int DIALOG_YES_NO = 2;
// The tag and z-order of every dialog on the running scene.
inline constexpr int DIALOG_TAG = 9999;

class Dialog : public engine::LayerColor {
public:
    using Callback = std::function<void(void* userData)>;

    // DIALOG_OK gives one OK button; any other type yes and no. Null when the dialog cannot be built.
    static Dialog* create(const engine::Size& size, void* userData, int type);
    // The pictures of a dialog's panel and its standard buttons, and of the buttons setSelectBtn
    // would be given with these names.
    static std::vector<std::string> pictures(const std::vector<std::string>& selectButtons = {});
    using engine::LayerColor::init;
    bool init(const engine::Size& size, void* userData, int type);

    Callback negativeCallback;
    Callback positiveCallback;

    virtual void setContentText(const std::string& text);
    virtual void setPositiveBtnText(const std::string& text);
    // No effect on a one-button dialog (it has no no button, and no label for one, until
    // setSelectBtn gives it two buttons).
    virtual void setNegativeBtnText(const std::string& text);
    // New yes and no buttons from "dialog/" + the names; earlier button texts are dropped.
    virtual void setSelectBtn(const std::string& yesPicture, const std::string& noPicture);
    virtual void setTitleText(const std::string& text);

    // Puts the message at (width / 2, height × 0.7) of the panel.
    void refreshPosition();
    void onClick(engine::Ref* sender);
    // The yes / OK answer, then removal.
    void onBack();
    // The no answer, then removal.
    void dismiss();

    engine::Scale9Sprite* getPanel() const { return bgSprite; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getContentLabel() const { return contentLabel; }
    engine::Label* getPositiveBtnLabel() const { return positiveBtnLabel; }
    // Null while the dialog has no no button.
    engine::Label* getNegativeBtnLabel() const { return negativeBtnLabel; }
    engine::Menu* getButtonMenu() const { return btnMenu; }
    const engine::Size& getDialogSize() const { return dialogSize; }
    int getDialogType() const { return dialogType; }

protected:
    Dialog() = default;

private:
    // A button of two equal pictures with its text label; `identity` tells onClick which it is.
    engine::MenuItemImage* makeButton(const std::string& picture, int identity, engine::Label*& label);
    void answer(const Callback& callback);

    // Children of the dialog's tree; the members only point to them.
    engine::Scale9Sprite* bgSprite = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    engine::Label* contentLabel = nullptr;
    engine::Label* positiveBtnLabel = nullptr;
    engine::Label* negativeBtnLabel = nullptr;
    engine::Size dialogSize;
    int dialogType = DIALOG_YES_NO;
    void* userData = nullptr;
    engine::Menu* btnMenu = nullptr;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
