// The recording platform fake. Methods added with addMethod still run (after the call is recorded).
#include "engine/testing/RecordingPlatformObject.h"

#include <algorithm>

namespace engine {

// Logs each call with its arguments, then answers it from a method the base class has, a result
// preset with setResult, or an empty Value, in that order. countCalls and lastArgs read the same
// log.
RecordingPlatformObject* RecordingPlatformObject::create(const std::string& name)
{
    return createAutoreleased<RecordingPlatformObject>(name);
}

RecordingPlatformObject* RecordingPlatformObject::createRegistered(const std::string& name)
{
    RecordingPlatformObject* object = create(name);
    PlatformObjects::getInstance()->registerObject(object);
    return object;
}

void RecordingPlatformObject::setResult(const std::string& method, const Value& result)
{
    results_[method] = result;
}

Value RecordingPlatformObject::call(const std::string& method, const ValueVector& args)
{
    // Logged before anything runs, so a method that looks at the log finds its own call there.
    calls_.push_back(Call{method, args});
    if (PlatformObject::hasMethod(method)) return PlatformObject::call(method, args);
    auto it = results_.find(method);
    return it == results_.end() ? Value() : it->second;
}

std::size_t RecordingPlatformObject::countCalls(const std::string& method) const
{
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

ValueVector RecordingPlatformObject::lastArgs(const std::string& method) const
{
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->method == method) return it->args;
    }
    // An empty list can also mean a call without arguments; countCalls tells the two apart.
    return {};
}

}  // namespace engine
