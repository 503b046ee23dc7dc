// A strict JSON reader into Value: objects become ValueMap, arrays ValueVector, numbers written
// without a fraction or exponent that fit in int become int and all others double, strings are
// UTF-8 (escapes, \uXXXX and surrogate pairs decoded), true/false are booleans and null is a null
// Value. A UTF-8 byte-order mark is skipped. A number beyond a double's range is malformed (one too
// small for a double reads as zero). On malformed input the result is a null Value and one
// log line "json: malformed <source> at line L, column C: <reason>". A repeated key keeps its last
// value; nesting deeper than 256 levels is refused.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// `source` names the text in the log line (a file name, usually).
Value parseJson(std::string_view text, const std::string& source = "text");

// Reads the file through FileUtils and parses it; a missing file logs "json: missing <name>".
Value readJsonFile(const std::string& filename);

}  // namespace engine
