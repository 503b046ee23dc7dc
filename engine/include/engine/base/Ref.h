// Intrusive reference counting, the lifetime model of every engine object.
//
// Ownership rules: a new object starts with one reference held by its creator. `create()` functions
// hand that reference to the autorelease pool, which drops it at the end of the frame, so whoever
// wants to keep the object must retain it (a parent retains its children; owning members are
// RefPtr<T>). Plain pointers borrow. Objects are only ever touched from the main thread.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: every handle copy and every step of a frame pays for these.
    void retain()
    {
        assert(referenceCount_ > 0 && "retain of a dead object");
        ++referenceCount_;
    }
    // Drops one reference; the object deletes itself when none is left.
    void release()
    {
        assert(referenceCount_ > 0 && "release of a dead object");
        if (--referenceCount_ == 0) delete this;
    }
    // Hands one reference to the current autorelease pool and returns this.
    Ref* autorelease();
    std::uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    std::uint32_t referenceCount_ = 1;
};

// The two-phase construction every `create()` uses: allocate, run `init(args...)`, and on success
// hand the object to the autorelease pool; on failure delete it and answer null.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
