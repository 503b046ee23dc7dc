// JniPlatformObject: method lookup by name and signature, and calls with converted values.
#include "JniPlatformObject.h"

#include <optional>
#include <string_view>

#include "JavaText.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

using engine::log;
using engine::Value;
using engine::ValueVector;

namespace jni {

namespace {

// "(ZLjava/lang/String;)V" gives the arguments "ZS" and the result 'V'; false for a type the
// bridges never pass.
bool parseSignature(std::string_view signature, std::string& arguments, char& result)
{
    // The only class accepted in a signature; arrays, long, double and other classes make the
    // parse fail.
    constexpr std::string_view kString = "Ljava/lang/String;";
    std::size_t at = 1;
    // Reads one type at `at` and moves past it. 'V' is accepted here because a result may be void;
    // the argument loop refuses it.
    auto readType = [&](char& type) {
        if (at >= signature.size()) return false;
        char letter = signature[at];
        if (letter == 'Z' || letter == 'I' || letter == 'F' || letter == 'V') {
            type = letter;
            ++at;
            return true;
        }
        if (signature.substr(at, kString.size()) != kString) return false;
        type = 'S';
        at += kString.size();
        return true;
    };
    if (signature.empty() || signature.front() != '(') return false;
    arguments.clear();
    while (at < signature.size() && signature[at] != ')') {
        char type = 'V';
        if (!readType(type) || type == 'V') return false;
        arguments.push_back(type);
    }
    // When the ')' is missing, `at` is now beyond the end, so readType fails and the signature is
    // refused. The check on the next line also refuses text after the result type.
    ++at;  // past ')'
    return readType(result) && at == signature.size();
}

}  // namespace

JniPlatformObject* JniPlatformObject::create(const std::string& name, std::shared_ptr<GlobalRef> object,
                                             const std::vector<JniMethod>& methods)
{
    return engine::createAutoreleased<JniPlatformObject>(name, std::move(object), methods);
}

// Looks every method up once, so that call() needs only the map. It fails for a missing object or
// a thread without a JNI environment; a method that cannot be parsed or found is merely left out.
bool JniPlatformObject::init(const std::string& name, std::shared_ptr<GlobalRef> object,
                             const std::vector<JniMethod>& methods)
{
    if (!PlatformObject::init(name) || !object || !object->get()) return false;
    JNIEnv* env = currentEnv();
    if (!env) {
        log("platform: %s was handed over off the Java threads; ignored", name.c_str());
        return false;
    }
    object_ = std::move(object);
    // The object's runtime class, so inherited methods are found too. The global reference in
    // object_ keeps that class loaded, and with it the method IDs stored below.
    jclass type = env->GetObjectClass(object_->get());
    for (const JniMethod& wanted : methods) {
        Method method;
        if (!parseSignature(wanted.signature, method.arguments, method.result)) {
            log("platform: %s.%s has a signature no call can pass: %s", name.c_str(), wanted.name, wanted.signature);
            continue;
        }
        method.id = env->GetMethodID(type, wanted.name, wanted.signature);
        if (!method.id) {
            // NoSuchMethodError: the object does without it, and calls to it are dropped.
            env->ExceptionClear();
            continue;
        }
        // Keyed by name alone: of two listed overloads that are both found, the later would
        // replace the earlier.
        methods_[wanted.name] = method;
    }
    env->DeleteLocalRef(type);
    return true;
}

bool JniPlatformObject::hasMethod(const std::string& method) const
{
    // True only for a method that was listed at creation and also found on the Java class.
    return methods_.count(method) > 0;
}

// Converts the arguments by the letters of the parsed signature, invokes the method and frees the
// strings made for it. A dropped call answers an empty Value.
Value JniPlatformObject::call(const std::string& name, const ValueVector& args)
{
    auto found = methods_.find(name);
    // The base has no methods of its own: it logs the missing method and drops the call.
    if (found == methods_.end()) return PlatformObject::call(name, args);
    const Method& method = found->second;
    // JNI reads as many array entries as the signature names and cannot check the count itself.
    // Types are not compared: each argument is converted to what its letter asks for.
    if (args.size() != method.arguments.size()) {
        log("platform: %s.%s takes %zu arguments, not %zu; call dropped", getName().c_str(), name.c_str(),
            method.arguments.size(), args.size());
        return Value();
    }
    // Fetched for each call, because a JNIEnv belongs to one thread and must not be kept for
    // another.
    JNIEnv* env = currentEnv();
    if (!env) {
        log("platform: %s.%s called off the Java threads; call dropped", getName().c_str(), name.c_str());
        return Value();
    }
    // The Java side may take the object back while its method runs.
    engine::RefPtr<PlatformObject> hold(this);

    // One to spare, so that a call without arguments still passes an array.
    std::vector<jvalue> values(args.size() + 1);
    // The local references made for string arguments, collected so that they can be dropped after
    // the call and do not pile up until control returns to Java.
    std::vector<jobject> strings;
    bool passed = true;
    for (std::size_t i = 0; i < args.size() && passed; ++i) {
        switch (method.arguments[i]) {
            case 'Z':
                values[i].z = args[i].asBool() ? JNI_TRUE : JNI_FALSE;
                break;
            case 'I':
                values[i].i = args[i].asInt();
                break;
            case 'F':
                values[i].f = args[i].asFloat();
                break;
            // Only 'S' arrives here, as parseSignature lets no other letter into the arguments.
            default:
                values[i].l = newJavaString(env, args[i].asString());
                // A failed string leaves an exception pending, and Java must not be called in that
                // state; the loop ends and the method is not invoked.
                passed = values[i].l != nullptr;
                if (passed) strings.push_back(values[i].l);
                break;
        }
    }
    Value result;
    if (passed) {
        result = invoke(env, name, method, values.data());
    } else {
        // Also clears the exception, which would otherwise surface in the next JNI call or in the
        // Java caller.
        std::optional<std::string> reason = takeJavaException(env);
        log("platform: %s.%s gets no string argument (%s); call dropped", getName().c_str(), name.c_str(),
            reason ? reason->c_str() : "no reason given");
    }
    // Runs on both paths: when a later string fails, those made before it are still released.
    for (jobject text : strings) env->DeleteLocalRef(text);
    return result;
}

Value JniPlatformObject::invoke(JNIEnv* env, const std::string& name, const Method& method, const jvalue* arguments)
{
    jobject target = object_->get();
    Value result;
    // JNI has a separate call function for each result type, and the one used must match the
    // signature the ID was looked up with.
    switch (method.result) {
        case 'Z':
            result = Value(env->CallBooleanMethodA(target, method.id, arguments) != JNI_FALSE);
            break;
        case 'I':
            result = Value(static_cast<int>(env->CallIntMethodA(target, method.id, arguments)));
            break;
        case 'F':
            result = Value(static_cast<float>(env->CallFloatMethodA(target, method.id, arguments)));
            break;
        case 'S': {
            jobject text = env->CallObjectMethodA(target, method.id, arguments);
            // After a throw the text must not be read; a null text leaves the result empty.
            if (text && !env->ExceptionCheck()) result = Value(javaStringText(env, static_cast<jstring>(text)));
            if (text) env->DeleteLocalRef(text);
            break;
        }
        default:
            env->CallVoidMethodA(target, method.id, arguments);
            break;
    }
    // Checked after every kind of call, because what JNI returns after a throw means nothing. The
    // caller gets an empty Value, the same as from a void method.
    if (std::optional<std::string> thrown = takeJavaException(env)) {
        log("platform: %s.%s threw %s; counted as failed", getName().c_str(), name.c_str(), thrown->c_str());
        return Value();
    }
    return result;
}

}  // namespace jni
