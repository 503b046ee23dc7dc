// A menu item made from picture files: normal, selected and (optionally) disabled sprites. An empty
// name means no such image.
#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback = {});
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled, Callback callback);

protected:
    MenuItemImage() = default;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
