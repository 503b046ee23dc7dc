// How the platform side's objects reach the bridges: a native entry point hands an object over
// (or takes it back) from any thread, and the registration happens on the main thread, under the
// name the bridge calls it by.
#pragma once

#include <string>

namespace engine {
class PlatformObject;
}

// Registers `object` at the next drain of the main-thread queue. An object that is null or not
// named `expectedName` would never be found: it is refused with a log line.
void handOverPlatformObject(engine::PlatformObject* object, const std::string& expectedName);
void takeBackPlatformObject(const std::string& name);
