// Shared by the fuzz targets: a scratch folder of this process for the inputs that readers take as
// files, a silent log (the readers log every fault, and the fuzzer feeds faults only), and a stop
// that a fuzzer reports as a crash when an input breaks a promise of the code under test.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace fuzz {

// Once per process: the log goes nowhere, and so does standard output (the configuration records
// print there).
inline void quietOnce()
{
    static const bool done = [] {
        engine::setLogSink([](std::string_view) {});
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();
        return true;
    }();
    (void)done;
}

// A fresh folder of this process, removed at exit. Kept on the heap for good, so that the removal
// at exit never reads a name already destroyed.
inline const std::string& scratchFolder()
{
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bbq-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

// Empties the scratch folder, so that no input sees what an earlier one left.
inline void clearScratch()
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

// Writes the input as `name` in the scratch folder and answers its path.
inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// A broken promise: the message on standard error, then an abort the fuzzer reports.
[[noreturn]] inline void broken(const std::string& what)
{
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
