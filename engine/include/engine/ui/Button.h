// A push button made of up to three pictures from local files: normal, pressed (shown while the
// finger is down on the button and over it) and disabled (shown while the button is disabled). Each
// can be replaced at run time; an empty name means none: without a pressed or disabled picture the
// normal one stands in. The button's content size is its normal picture's size, its anchor the
// centre, and the pictures are centred in it.
//
// Touches follow Widget: setEnabled(false) shows the disabled picture and takes no touches;
// setTouchEnabled(false) takes no touches and keeps the look. With the press zoom on (off by
// default) the pictures grow to kPressZoom times their size while pressed.
//
// The pictures are the button's own and are not among its children: getChildren() lists only what
// a user added (labels, decorations), drawn over the pictures when their z is 0 or more. Opacity and
// colour cascade to the pictures and, by default, to the children.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

namespace ui {

class Button : public Widget {
public:
    static constexpr float kPressZoom = 1.1f;
    static constexpr float kPressZoomSeconds = 0.05f;

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }

    // The pictures (null when none), and the one on screen now.
    Sprite* getNormalPicture() const { return normal_.get(); }
    Sprite* getPressedPicture() const { return pressed_.get(); }
    Sprite* getDisabledPicture() const { return disabled_.get(); }
    Sprite* getShownPicture() const;
    // The zoom the pictures are drawn at (1 at rest).
    float getPictureZoom() const { return zoom_; }

    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Button() = default;

    void onHighlightChanged() override;

private:
    // A picture from the file, centred in the button and showing its displayed colours; null for an
    // empty name.
    RefPtr<Sprite> makePicture(const std::string& file) const;
    void placePictures();
    void zoomTowards(float target);

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> pressed_;
    RefPtr<Sprite> disabled_;
    bool pressedActionEnabled_ = false;
    float zoom_ = 1.0f;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

}  // namespace ui
}  // namespace engine
