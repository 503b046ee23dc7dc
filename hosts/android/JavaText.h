// Text across the JNI boundary. The engine's strings are UTF-8; Java's are UTF-16. JNI's own
// "UTF" functions speak a modified UTF-8 (a character outside the basic plane as two encoded
// surrogates, NUL as two bytes), which would turn an emoji in a path or a message into different
// bytes; so strings cross as UTF-16 and are converted here. A malformed sequence on either side
// (a stray byte, a lone surrogate) becomes U+FFFD, so the other side always gets valid text.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace jni {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// A new local reference to a Java string with the text; null, with the VM's exception (out of
// memory) left pending, when it cannot be made.
jstring newJavaString(JNIEnv* env, std::string_view text);
// The text of a Java string; "" for null.
std::string javaStringText(JNIEnv* env, jstring text);

// Clears a pending Java exception and answers what it says ("java.lang.X: message"); nothing when
// none was pending.
std::optional<std::string> takeJavaException(JNIEnv* env);

}  // namespace jni
