// MenuItemImage: a MenuItemSprite whose images are sprites of picture files.
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

// Turns up to three file names into sprites and passes them to MenuItemSprite::init, which then
// shows them by state. The form with two names passes an empty one for the disabled image.
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback)
{
    return createAutoreleased<MenuItemImage>(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback)
{
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback)
{
    // An empty name gives a null image, so its slot stays empty and MenuItemSprite falls back to
    // the normal image in that state.
    auto sprite = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    return MenuItemSprite::init(sprite(normal), sprite(selected), sprite(disabled), std::move(callback));
}

}  // namespace engine
