// Runs a callback through a copy: the callback may replace or clear itself while it runs (a
// handler that rebinds the events it came from), which must not destroy the running function.
#pragma once

#include <utility>

template <class Callback, class... Args>
void callCopy(const Callback& callback, Args&&... args)
{
    if (!callback) return;
    Callback copy = callback;
    copy(std::forward<Args>(args)...);
}
