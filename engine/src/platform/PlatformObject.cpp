// Platform objects and their registry.
#include "engine/platform/PlatformObject.h"

#include "engine/base/Log.h"

namespace engine {

PlatformObject* PlatformObject::create(const std::string& name)
{
    return createAutoreleased<PlatformObject>(name);
}

bool PlatformObject::init(const std::string& name)
{
    name_ = name;
    return true;
}

// Adding under an existing name replaces the earlier implementation.
void PlatformObject::addMethod(const std::string& method, Method implementation)
{
    methods_[method] = std::move(implementation);
}

// An entry holding an empty function counts as missing, the same test that call() makes before it
// invokes anything.
bool PlatformObject::hasMethod(const std::string& method) const
{
    auto it = methods_.find(method);
    return it != methods_.end() && it->second;
}

Value PlatformObject::call(const std::string& method, const ValueVector& args)
{
    auto it = methods_.find(method);
    if (it == methods_.end() || !it->second) {
        log("platform: %s has no method %s; call dropped", name_.c_str(), method.c_str());
        return Value();
    }
    // A copy: the method may replace itself.
    Method implementation = it->second;
    // The method may unregister this very object; the extra reference keeps it alive until the
    // call returns.
    RefPtr<PlatformObject> hold(this);
    return implementation(args);
}

PlatformObjects* PlatformObjects::getInstance()
{
    static PlatformObjects registry;
    return &registry;
}

// The registry shares ownership and keys by the name held at this moment. A second object of the
// same name takes the place of the first, and null is ignored.
void PlatformObjects::registerObject(PlatformObject* object)
{
    if (!object) return;
    objects_[object->getName()] = object;
}

void PlatformObjects::unregisterObject(const std::string& name)
{
    objects_.erase(name);
}

// The pointer is borrowed: unregistering or replacing the name can end the object's life, so hold
// a RefPtr to keep it longer.
PlatformObject* PlatformObjects::getObject(const std::string& name) const
{
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second.get();
}

Value PlatformObjects::call(const std::string& name, const std::string& method, const ValueVector& args)
{
    // Owned for the whole call, since the lookup returns a bare pointer.
    RefPtr<PlatformObject> object = getObject(name);
    if (!object) {
        log("platform: no object %s; call %s dropped", name.c_str(), method.c_str());
        return Value();
    }
    return object->call(method, args);
}

void PlatformObjects::clear()
{
    objects_.clear();
}

}  // namespace engine
