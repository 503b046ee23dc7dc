// The platform object of a phone: a Java object that the app side handed over, called by method
// name like every platform object, so the game cannot tell it from the desktop's or a test's.
//
// It keeps a global reference to the Java object and, when made, looks up the methods of its
// table on the object's class by name and JNI signature. A method the class lacks (or has with
// other types) is left out: calls to it are the logged no-op of a missing method. Arguments and
// results are booleans, ints, floats and strings (signature letters Z, I, F and
// Ljava/lang/String;); strings cross as UTF-8 text (JavaText.h). A Java method that throws has its
// exception cleared and logged, and the call answers null, as a failed call does. Every local
// reference a call makes is deleted before it returns, so a frame may make any number of calls.
//
// Main thread only: that is the thread that drives the frames, which is attached to the VM.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "JavaVm.h"
#include "engine/platform/PlatformObject.h"

namespace jni {

struct JniMethod {
    const char* name;
    const char* signature;  // "(Ljava/lang/String;Z)V"
};

class JniPlatformObject : public engine::PlatformObject {
public:
    // Null (logged) when the calling thread has no Java environment or there is no object.
    static JniPlatformObject* create(const std::string& name, std::shared_ptr<GlobalRef> object,
                                     const std::vector<JniMethod>& methods);
    bool init(const std::string& name, std::shared_ptr<GlobalRef> object, const std::vector<JniMethod>& methods);

    bool hasMethod(const std::string& method) const override;
    engine::Value call(const std::string& method, const engine::ValueVector& args = {}) override;

private:
    struct Method {
        jmethodID id = nullptr;
        std::string arguments;  // one letter per argument: Z, I, F or S (a string)
        char result = 'V';      // V, Z, I, F or S
    };

    engine::Value invoke(JNIEnv* env, const std::string& name, const Method& method, const jvalue* arguments);

    std::shared_ptr<GlobalRef> object_;
    std::map<std::string, Method> methods_;
};

}  // namespace jni
