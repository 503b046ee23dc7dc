// The main-thread queue: a locked vector swapped out whole, so tasks run without the lock held.
#include "engine/platform/MainThreadQueue.h"

namespace engine {

MainThreadQueue* MainThreadQueue::getInstance()
{
    static MainThreadQueue queue;
    return &queue;
}

void MainThreadQueue::post(std::function<void()> task)
{
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
    return tasks.size();
}

std::size_t MainThreadQueue::getPendingCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.clear();
}

}  // namespace engine
