// How the platform side's objects reach the bridges: a native entry point hands an object over
// (or takes it back), and the registration happens at the next drain of the main-thread queue,
// under the name the bridge calls it by. The hand-over holds a reference to the object and
// reference counts are not atomic, so it is called on the main thread; glue running on another
// thread posts the call onto the main-thread queue itself.
#pragma once

#include <string>

namespace engine {
class PlatformObject;
}

// Registers `object` at the next drain of the main-thread queue. An object that is null or not
// named `expectedName` would never be found: it is refused with a log line.
void handOverPlatformObject(engine::PlatformObject* object, const std::string& expectedName);
void takeBackPlatformObject(const std::string& name);
