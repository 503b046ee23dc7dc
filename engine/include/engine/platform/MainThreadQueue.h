// Work handed to the main thread: any thread may post; the host's loop drains the queue once per
// iteration, also while the frame loop is stopped (a platform event may be what restarts it).
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue* getInstance();

    void post(std::function<void()> task);
    // Runs, in order, the tasks posted before the call; tasks they post wait for the next drain.
    // Answers how many ran.
    std::size_t drain();
    std::size_t getPendingCount() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
