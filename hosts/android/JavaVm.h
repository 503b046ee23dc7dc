// The Java VM the library was loaded into, and what every piece of the glue needs from it: the
// calling thread's JNI environment, and global references that are let go of safely.
#pragma once

#include <jni.h>

namespace jni {

// Kept from JNI_OnLoad for the life of the process.
void setJavaVm(JavaVM* vm);
// The calling thread's environment, or null when the thread is not attached to the VM (a thread
// of the library's own, or the process on its way out).
JNIEnv* currentEnv();

// Owns one global reference. It is deleted on the thread that drops it when that thread is
// attached to the VM; elsewhere (static destruction at exit) it goes with the VM.
class GlobalRef {
public:
    // A new global reference to `object` (none for null).
    GlobalRef(JNIEnv* env, jobject object);
    ~GlobalRef();
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;

    jobject get() const { return ref_; }

private:
    jobject ref_ = nullptr;
};

}  // namespace jni
