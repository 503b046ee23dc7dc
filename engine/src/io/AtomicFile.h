// Replacing a file so that readers see either the old or the new contents, never a torn write:
// write a temporary file beside it, flush it to disk, then rename it over the target. And the
// plain whole-file read that the readers of those files share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// On failure the target is untouched, the temporary file is removed and `error` says why.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size, std::string& error);

// The whole file appended to `out`; false (errno set) when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

}  // namespace engine
