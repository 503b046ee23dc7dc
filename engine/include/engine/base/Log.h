// The engine log: printf-style lines without levels. Lines go to standard error unless a sink is
// installed (tests capture the log this way). Text from outside the program is never a format:
// log it through "%s".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink and answers the previous one; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

// Installs a capturing sink for its lifetime and restores the previous one afterwards.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace engine
