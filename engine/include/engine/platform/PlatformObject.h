// Platform objects: the phone side of the app is reached through objects handed over at start-up,
// whose methods are called by name with simple values ("show", "preload", "getSdCardPath", ...).
// A host registers its implementations under the names the game looks up (the desktop's methods
// in C++, the phone library's Java objects: hosts/android/JniPlatformObject.h); tests register
// recording fakes (engine/testing/RecordingPlatformObject.h).
//
// Failure is quiet, as callers expect: a missing object or method logs one line and the call is
// dropped, answering a null Value (so a "show" reads as false and a path as ""). Calls come from
// the main thread; events from the platform side go through the main-thread queue.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace engine {

class PlatformObject : public Ref {
public:
    using Method = std::function<Value(const ValueVector& args)>;

    static PlatformObject* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getName() const { return name_; }
    // Adds or replaces a method.
    void addMethod(const std::string& method, Method implementation);
    virtual bool hasMethod(const std::string& method) const;
    virtual Value call(const std::string& method, const ValueVector& args = {});

private:
    std::string name_;
    std::map<std::string, Method> methods_;
};

// The objects handed over so far, by name.
class PlatformObjects {
public:
    static PlatformObjects* getInstance();

    // Registers (or replaces) the object under its name; the registry retains it.
    void registerObject(PlatformObject* object);
    void unregisterObject(const std::string& name);
    PlatformObject* getObject(const std::string& name) const;
    // Calls `method` on the object `name`; a missing object logs and answers null.
    Value call(const std::string& name, const std::string& method, const ValueVector& args = {});
    void clear();

private:
    std::map<std::string, RefPtr<PlatformObject>> objects_;
};

}  // namespace engine
