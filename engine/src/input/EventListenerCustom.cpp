// The custom-event listener: hears the events of one name.
#include "engine/input/EventListenerCustom.h"

#include <utility>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback)
{
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback)
{
    eventName_ = eventName;
    callback_ = std::move(callback);
    return true;
}

}  // namespace engine
