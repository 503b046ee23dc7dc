// The autorelease pool: objects handed over by `create()` are released when the pool drains, which
// the director does at the end of every frame (and tests do when they like).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // The process's pool. Main thread only.
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far; objects added while draining wait for the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
