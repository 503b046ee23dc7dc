// The process's Java VM: set once when the library is loaded, read from any thread.
#include "JavaVm.h"

#include <atomic>

namespace jni {

namespace {

std::atomic<JavaVM*> javaVm{nullptr};

}  // namespace

void setJavaVm(JavaVM* vm)
{
    javaVm = vm;
}

JNIEnv* currentEnv()
{
    JavaVM* vm = javaVm;
    if (!vm) return nullptr;
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

GlobalRef::GlobalRef(JNIEnv* env, jobject object)
{
    if (env && object) ref_ = env->NewGlobalRef(object);
}

GlobalRef::~GlobalRef()
{
    if (!ref_) return;
    if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(ref_);
}

}  // namespace jni
