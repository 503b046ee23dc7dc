// Hears the custom events of one name.
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventCustom.h"
#include "engine/input/EventListener.h"

namespace engine {

// Ties one event name to one callback; invoke() does not compare the event's name with eventName_,
// so its caller must have matched the two first.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return eventName_; }
    void invoke(EventCustom* event) const
    {
        // Calling an empty std::function throws std::bad_function_call, so a listener without a
        // callback ignores the event.
        if (callback_) callback_(event);
    }

    EventListenerCustom() : EventListener(Type::CUSTOM) {}

private:
    std::string eventName_;
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
