// UTF-8 and UTF-16 conversion, and Java strings and exceptions read through JNI.
#include "JavaText.h"

namespace jni {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The lead byte of a multi-byte sequence: its marker bits, the sequence's length, and the smallest
// code that needs that length (a smaller one is an overlong form).
struct Form {
    // A byte is this form's lead when masking it leaves exactly `bits`; the positions outside the
    // mask carry the top bits of the code.
    unsigned char mask;
    unsigned char bits;
    std::size_t length;
    char32_t smallest;
};
// The three patterns exclude each other, so a lead matches one at most: 0xE2 & 0xF0 is 0xE0, a
// sequence of 3. Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up match none.
constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

bool isLeadSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isTrailSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Expects a code of at most 0x10FFFF that is no surrogate; utf16ToUtf8 replaces lone surrogates
// before calling. U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for every input: one unit never comes from less than one byte, and a surrogate pair
    // comes from four.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then
        // pass as ASCII below.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        const Form* form = nullptr;
        for (const Form& candidate : kForms) {
            if ((lead & candidate.mask) == candidate.bits) form = &candidate;
        }
        if (!form) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        const std::size_t length = form->length;
        // Keeps only the lead's payload bits, e.g. 0xF0 gives 0 and 0xE2 gives 2.
        char32_t code = lead & ~form->mask & 0xFF;
        std::size_t taken = 1;
        // Stops before the first byte that is no continuation, so that byte is read again as a
        // lead: E2 41 becomes U+FFFD and then "A".
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        i += taken;
        // Cut short, overlong, beyond Unicode, or an encoded surrogate: one replacement for the lot.
        if (taken < length || code < form->smallest || code > 0x10FFFF || isLeadSurrogate(code) ||
            isTrailSurrogate(code)) {
            out.push_back(kReplacement);
        } else if (code >= 0x10000) {
            // F0 9F 98 80 decodes to 0x1F600; less 0x10000 that is 0xF600, whose upper ten bits
            // give 0xD83D and lower ten 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // Only a starting size: a single unit can need three bytes, and the string then grows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (isLeadSurrogate(code) && i + 1 < text.size() && isTrailSurrogate(text[i + 1])) {
            // The inverse of the split in utf8ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of `i` keeps the trail from being read again as a lone
            // surrogate.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isLeadSurrogate(code) || isTrailSurrogate(code)) {
            code = kReplacement;
        }
        appendUtf8(out, code);
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view text)
{
    std::u16string units = utf8ToUtf16(text);
    // The length is passed explicitly, so a NUL inside the text survives. The cast relies on jchar
    // and char16_t both being unsigned 16-bit units.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string javaStringText(JNIEnv* env, jstring text)
{
    if (!text) return "";
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    // Copies into our own buffer, so there are no pinned characters to release afterwards.
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

std::optional<std::string> takeJavaException(JNIEnv* env)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return std::nullopt;
    // Cleared before anything else, since JNI does not allow lookups or method calls while an
    // exception is pending; `thrown` still refers to the object.
    env->ExceptionClear();
    std::string description = "an exception that cannot describe itself";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // toString itself may throw; that one is dropped.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (text) {
        description = javaStringText(env, text);
    }
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return description;
}

}  // namespace jni
