// The notification centre. Posting walks a snapshot, so callbacks may add and remove observers.
#include "engine/input/NotificationCenter.h"

#include <algorithm>

namespace engine {

// Delivers named notifications to observers, each identified by its target pointer and a name,
// synchronously and in the order they were added. Removal both erases the entry and marks it as
// removed, so a post already walking its copy of the list skips it. The target is only compared,
// never dereferenced.
NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback)
{
    // One callback is kept per target and name, so adding the pair again replaces the old callback
    // and moves it to the end of the order.
    removeObserver(target, name);
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target || o->name != name) return false;
        o->removed = true;
        return true;
    });
}

int NotificationCenter::removeAllObservers(const void* target)
{
    int removed = 0;
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target) return false;
        o->removed = true;
        ++removed;
        return true;
    });
    return removed;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const
{
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const std::shared_ptr<Observer>& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // Copies the pointers, not the observers, so removed flags set by a callback are seen below.
    // Observers added meanwhile wait for the next post.
    std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    for (const auto& observer : snapshot) {
        if (!observer->removed && observer->name == name && observer->callback) observer->callback(object);
    }
}

}  // namespace engine
