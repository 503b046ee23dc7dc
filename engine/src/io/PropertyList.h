// XML property lists to and from Value, without touching files (FileUtils does the I/O and the
// logging, so the formats can be tested on strings).
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// Parses a whole document. On failure answers false and says why in `error` (with the line).
bool parsePropertyList(std::string_view text, Value& root, std::string& error);

// A complete document whose root element is `root` (a map or a vector).
std::string formatPropertyList(const Value& root);

}  // namespace engine
