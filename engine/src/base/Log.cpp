// The engine log. Formatting happens here, once, into a std::string, so a sink sees whole lines.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

// Formats messages and sends them to one replaceable sink, or to stderr when none is set. The sink
// is a function-local static, so it exists on first use, even during static initialisation. A
// scoped capture swaps itself in and puts the previous sink back.
LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

}  // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list sizing;
    // Measuring consumes an argument list, so it works on a copy and leaves the original for the
    // real formatting.
    va_copy(sizing, args);
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string line;
    if (length > 0) {
        line.resize(static_cast<std::size_t>(length));
        // The measured length leaves out the terminator, hence the extra one.
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);

    if (const LogSink& sink = currentSink()) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink sink)
{
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

ScopedLogCapture::ScopedLogCapture()
{
    // The sink holds this object's address, so nested captures must end in reverse order.
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

ScopedLogCapture::~ScopedLogCapture()
{
    setLogSink(std::move(previous_));
}

bool ScopedLogCapture::contains(std::string_view fragment) const
{
    return count(fragment) > 0;
}

std::size_t ScopedLogCapture::count(std::string_view fragment) const
{
    std::size_t n = 0;
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
