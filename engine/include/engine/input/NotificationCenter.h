// Named notifications between objects that do not know each other: observers register a callback
// for a name and receive the object posted with it. The engine posts its own going-to-background
// and coming-to-foreground notifications under the names below.
//
// Lifetime: observers are identified by an opaque target pointer and are not retained; an
// observer must remove itself before it dies. Observers added during a post do not hear it; ones
// removed during a post hear nothing more.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

inline constexpr char EVENT_COME_TO_BACKGROUND[] = "event_come_to_background";
inline constexpr char EVENT_COME_TO_FOREGROUND[] = "event_come_to_foreground";

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // One observation per target and name: adding it again replaces the callback.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // Answers how many observations were removed.
    int removeAllObservers(const void* target);
    bool hasObserver(const void* target, const std::string& name) const;
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
