// An owning handle to a Ref-counted object: retains on acquire, releases on reset.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Holds one reference for as long as the handle points at an object: constructors and reset
// retain, while the destructor and reassignment release. Moves pass the reference on without
// touching the count, and an empty handle skips both calls.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference of its own: a fresh object with count 1 goes to 2, so the creator's
    // reference must still be dropped, as the autorelease pool does after create().
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : object_(other.get())
    {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other)
    {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        // Without this check a self-move would release the object and leave the handle empty.
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    // Retains the new object before releasing the old one, so resetting to the same object is safe.
    void reset(T* object = nullptr)
    {
        if (object) object->retain();
        // The member already holds the new pointer when release() runs, so a destructor reaching
        // back here never sees the dying object.
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    void retainObject()
    {
        if (object_) object_->retain();
    }
    void releaseObject()
    {
        if (object_) std::exchange(object_, nullptr)->release();
    }

    T* object_ = nullptr;
};

template <class T>
RefPtr(T*) -> RefPtr<T>;

}  // namespace engine

template <class T>
struct std::hash<engine::RefPtr<T>> {
    // Hashes the address, so handles to one object hash alike whatever its contents.
    std::size_t operator()(const engine::RefPtr<T>& p) const noexcept { return std::hash<T*>()(p.get()); }
};
