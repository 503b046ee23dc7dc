// Button: its three pictures, which one shows, the press zoom, and drawing the pictures beneath the
// user's children. Touch handling is Widget's.
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace engine::ui {

namespace {

// Holds up to three pictures in its own members and draws one of them, picked at each draw from
// the enabled and highlighted states. The pictures are not added as children, so the button passes
// position, scale, opacity and colour on to them itself. Loading a picture or changing zoom_ ends
// in placePictures, and the updateDisplayed overrides forward opacity and colour. A highlight
// change can start a scheduled zoom, which steps zoom_ until it reaches its target.
constexpr char kZoomKey[] = "ui.Button.zoom";

}  // namespace

Button* Button::create()
{
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    return createAutoreleased<Button>(normal, pressed, disabled);
}

bool Button::init()
{
    if (!Widget::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

// Returns null for an empty name or a sprite that could not be created, which leaves that slot
// empty.
RefPtr<Sprite> Button::makePicture(const std::string& file) const
{
    if (file.empty()) return nullptr;
    RefPtr<Sprite> picture = Sprite::create(file);
    if (!picture) return nullptr;
    // A new picture takes the current values here, since the overrides below pass them on only
    // when they are next updated.
    picture->updateDisplayedOpacity(getDisplayedOpacity());
    picture->updateDisplayedColor(getDisplayedColor());
    return picture;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file)
{
    normal_ = makePicture(file);
    // Only the normal picture sizes the button, and without one the size is zero. This comes
    // before placePictures, which centres on the content size.
    setContentSize(normal_ ? normal_->getContentSize() : Size::ZERO);
    placePictures();
}

void Button::loadTexturePressed(const std::string& file)
{
    pressed_ = makePicture(file);
    placePictures();
}

void Button::loadTextureDisabled(const std::string& file)
{
    disabled_ = makePicture(file);
    placePictures();
}

void Button::placePictures()
{
    Vec2 centre(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    // All three get the same centre and zoom, so switching pictures in the middle of a zoom does
    // not make the button jump.
    for (Sprite* picture : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (!picture) continue;
        picture->setPosition(centre);
        picture->setScale(zoom_);
    }
}

// A disabled button without a disabled picture falls back to the normal one, as does a highlighted
// one without a pressed picture. The result is null when the fallback is missing too.
Sprite* Button::getShownPicture() const
{
    if (!isEnabled()) return disabled_ ? disabled_.get() : normal_.get();
    if (isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::setPressedActionEnabled(bool enabled)
{
    pressedActionEnabled_ = enabled;
    // Switching the zoom off halfway stops the stepping and puts the pictures back to full size at
    // once.
    if (!enabled) {
        unschedule(kZoomKey);
        zoom_ = 1.0f;
        placePictures();
    }
}

void Button::onHighlightChanged()
{
    if (pressedActionEnabled_) zoomTowards(isHighlighted() ? kPressZoom : 1.0f);
}

void Button::zoomTowards(float target)
{
    // Off stage the target is applied directly instead of being stepped.
    if (!isRunning()) {
        zoom_ = target;
        placePictures();
        return;
    }
    schedule(
        [this, target](float seconds) {
            // The speed covers the whole zoom range in kPressZoomSeconds: if kPressZoom were 1.1
            // and the time 0.1 s, a frame of 0.02 s would move zoom_ by 0.02. A zoom reversed
            // halfway therefore takes less time.
            float stepSize = (kPressZoom - 1.0f) / kPressZoomSeconds * seconds;
            zoom_ = zoom_ < target ? std::min(target, zoom_ + stepSize) : std::max(target, zoom_ - stepSize);
            placePictures();
            // min and max land exactly on target, so comparing floats for equality works here.
            if (zoom_ == target) unschedule(kZoomKey);
        },
        kZoomKey);
}

void Button::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    Widget::updateDisplayedOpacity(parentOpacity);
    // Hidden pictures are updated too, so that they are right when a state change shows them.
    for (Sprite* picture : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (picture) picture->updateDisplayedOpacity(getDisplayedOpacity());
    }
}

void Button::updateDisplayedColor(const Color3B& parentColor)
{
    Widget::updateDisplayedColor(parentColor);
    for (Sprite* picture : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (picture) picture->updateDisplayedColor(getDisplayedColor());
    }
}

void Button::draw(Renderer* renderer, const Mat4& transform)
{
    if (Sprite* picture = getShownPicture()) picture->visit(renderer, transform, true);
}

}  // namespace engine::ui
