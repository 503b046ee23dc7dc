// XML property lists to and from Value, without touching files (FileUtils does the I/O and the
// logging, so the formats can be tested on strings).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// Parses a whole document. On failure answers false and says why in `error` (with the line).
bool parsePropertyList(std::string_view text, Value& root, std::string& error);

// Parses a document whose root is a dict, entry by entry: an entry whose value is malformed is left
// out and its key added to `skipped` (with the line in `error`), the others are kept. False when
// the document is not well-formed XML or its root is no dict.
bool parsePropertyListEntries(std::string_view text, ValueMap& entries, std::vector<std::string>& skipped,
                              std::string& error);

// A complete document whose root element is `root` (a map or a vector).
std::string formatPropertyList(const Value& root);

}  // namespace engine
