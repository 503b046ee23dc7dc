// The generic singleton base of the game's managers: `class AudioHelp : public SingleTon<AudioHelp>`.
// The instance is a function-local static, built on the first getInstance() (thread-safe by the
// language's rules) and destroyed at program exit, so it must not reach other singletons when it dies.
#pragma once

template <typename T>
class SingleTon {
public:
    virtual ~SingleTon() = default;

    // T's default constructor must be reachable from here (public, or SingleTon<T> a friend).
    static T* getInstance()
    {
        static T instance;
        return &instance;
    }
};
