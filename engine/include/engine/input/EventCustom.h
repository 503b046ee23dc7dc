// A named event with an optional borrowed payload.
#pragma once

#include <string>

#include "engine/input/Event.h"

namespace engine {

class EventCustom : public Event {
public:
    EventCustom(std::string name, void* userData) : Event(Type::CUSTOM), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

}  // namespace engine
