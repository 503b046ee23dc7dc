// The library's entry points for the app side's view and activity (Java class
// bbq.platform.GameLibrary), and the engine log handed to the platform's log: each line goes to
// GameLibrary.onLogLine on the thread that logs it, or to standard error where Java cannot take it
// (a thread outside the VM, a pending exception, the library not loaded by that class).
#include <jni.h>

#include <cstdio>
#include <memory>

#include "AllocatorTuning.h"
#include "AppDelegate.h"
#include "AppHost.h"
#include "JavaText.h"
#include "JavaVm.h"
#include "engine/base/Log.h"

namespace {

AppHost& host()
{
    // Never released: the VM may call in until the process ends.
    static AppHost* instance = new AppHost([] { return std::make_unique<AppDelegate>(); });
    return *instance;
}

jclass logClass = nullptr;  // a global reference, kept for the life of the process
jmethodID logMethod = nullptr;

void logToStandardError(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logToJava(std::string_view line)
{
    JNIEnv* env = jni::currentEnv();
    if (!env || env->ExceptionCheck()) {
        logToStandardError(line);
        return;
    }
    jstring text = jni::newJavaString(env, line);
    if (text) env->CallStaticVoidMethod(logClass, logMethod, text);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        logToStandardError(line);
    }
    if (text) env->DeleteLocalRef(text);
}

void handLogToJava(JNIEnv* env)
{
    jclass found = env->FindClass("bbq/platform/GameLibrary");
    if (found) logMethod = env->GetStaticMethodID(found, "onLogLine", "(Ljava/lang/String;)V");
    if (!found || !logMethod) {
        env->ExceptionClear();
        engine::log("app: bbq.platform.GameLibrary.onLogLine is missing; the log goes to standard error");
        if (found) env->DeleteLocalRef(found);
        return;
    }
    logClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    engine::setLogSink(logToJava);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    // The library's start: the process's allocator tuning comes before any frame.
    tuneAllocatorForFrames();
    jni::setJavaVm(vm);
    if (JNIEnv* env = jni::currentEnv()) handLogToJava(env);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_bbq_platform_GameLibrary_nativeSurfaceCreated(JNIEnv*, jclass, jint width, jint height)
{
    host().surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_bbq_platform_GameLibrary_nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height)
{
    host().surfaceChanged(width, height);
}

JNIEXPORT jboolean JNICALL Java_bbq_platform_GameLibrary_nativeDrawFrame(JNIEnv*, jclass, jlong frameTimeNanos)
{
    return host().drawFrame(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_bbq_platform_GameLibrary_nativeTouchBegan(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    host().touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_bbq_platform_GameLibrary_nativeTouchMoved(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    host().touchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_bbq_platform_GameLibrary_nativeTouchEnded(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    host().touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_bbq_platform_GameLibrary_nativeTouchCancelled(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    host().touchCancelled(id, x, y);
}

JNIEXPORT jboolean JNICALL Java_bbq_platform_GameLibrary_nativeKeyEvent(JNIEnv*, jclass, jint keyCode, jboolean pressed)
{
    return host().keyEvent(keyCode, pressed != JNI_FALSE) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_bbq_platform_GameLibrary_nativeOnPause(JNIEnv*, jclass)
{
    host().pause();
}

JNIEXPORT void JNICALL Java_bbq_platform_GameLibrary_nativeOnResume(JNIEnv*, jclass)
{
    host().resume();
}

JNIEXPORT jboolean JNICALL Java_bbq_platform_GameLibrary_nativeHasEnded(JNIEnv*, jclass)
{
    return host().hasEnded() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
