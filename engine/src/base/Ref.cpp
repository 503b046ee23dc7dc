// Reference counting; autorelease hands the object to the current pool.
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
