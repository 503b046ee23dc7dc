// The JSON reader: RapidJSON's SAX reader (fuzzed upstream) checks the grammar, and a handler builds
// the Value tree, limits the nesting, converts numbers with from_chars (correctly rounded whatever
// the locale) and refuses what RapidJSON lets through: a number beyond a double's range and a lone
// surrogate escape. RapidJSON's error offset becomes our line and column, placed where the fault is.
#include "engine/io/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

constexpr std::size_t kMaxDepth = 256;
// Deeper than the game's files nest, so the stack of open containers never moves.
constexpr std::size_t kReservedDepth = 16;
// Far beyond any double's exponent, low enough that reading one never overflows.
constexpr long kExponentCeiling = 100000;
// Numbers come as their text: RapidJSON's own conversion is either a bit off in its last place or,
// in full precision, undefined for a zero with a large negative exponent ("0e-30").
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

// A surrogate code point encodes in UTF-8 as 0xED followed by 0xA0..0xBF; a pair decodes to four
// bytes instead, so these two bytes only come from a lone half.
bool hasSurrogate(const char* s, std::size_t length)
{
    const char* end = s + length;
    for (const char* p = s; (p = static_cast<const char*>(std::memchr(p, '\xED', std::size_t(end - p)))); ++p) {
        if (p + 1 < end && (static_cast<unsigned char>(p[1]) & 0xE0) == 0xA0) return true;
    }
    return false;
}

// Whether a number that from_chars found beyond a double's range is too small (it reads as zero)
// rather than too big: the sign of its decimal magnitude, which is far from zero either way.
bool isTooSmall(std::string_view number)
{
    std::string_view digits = number.substr(number[0] == '-' ? 1 : 0);
    std::size_t wholeEnd = std::min(digits.find_first_of(".eE"), digits.size());
    // "123" is about 10^2, "0.001" about 10^-3 (JSON allows no leading zero but "0").
    long magnitude =
        digits[0] != '0' ? long(wholeEnd) - 1 : -long(digits.find_first_not_of('0', wholeEnd + 1) - wholeEnd);
    std::size_t e = digits.find_first_of("eE");
    if (e != std::string_view::npos) {
        long exponent = 0;
        for (std::size_t i = e + 1; i < digits.size() && exponent < kExponentCeiling; ++i) {
            if (digits[i] >= '0' && digits[i] <= '9') exponent = exponent * 10 + (digits[i] - '0');
        }
        magnitude += digits[e + 1] == '-' ? -exponent : exponent;
    }
    return magnitude < 0;
}

// Builds the Value tree from RapidJSON's events: numbers without fraction or exponent that fit in
// int become int, all others double.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
public:
    bool Null() { return add(Value()); }
    bool Bool(bool b) { return add(Value(b)); }
    bool RawNumber(const char* s, rapidjson::SizeType length, bool)
    {
        const char* last = s + length;
        if (std::find_if(s, last, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == last) {
            long long number = 0;
            auto [end, status] = std::from_chars(s, last, number);
            if (status == std::errc() && end == last && number >= INT_MIN && number <= INT_MAX) {
                return add(Value(static_cast<int>(number)));
            }
        }
        double number = 0;
        auto [end, status] = std::from_chars(s, last, number);
        if (status == std::errc::result_out_of_range && isTooSmall(std::string_view(s, length))) {
            number = *s == '-' ? -0.0 : 0.0;
        } else if (status != std::errc() || end != last) {
            // An infinite coordinate would turn every transform it reaches into NaN.
            return refuse("number out of range", 0);
        }
        return add(Value(number));
    }
    bool String(const char* s, rapidjson::SizeType length, bool)
    {
        if (hasSurrogate(s, length)) return refuse("lone surrogate in a string", 1);
        return add(Value(std::string(s, length)));
    }
    bool Key(const char* s, rapidjson::SizeType length, bool)
    {
        if (hasSurrogate(s, length)) return refuse("lone surrogate in a string", 1);
        open_.back().key.assign(s, length);
        return true;
    }
    bool StartObject() { return start(true); }
    bool EndObject(rapidjson::SizeType) { return end(); }
    bool StartArray() { return start(false); }
    bool EndArray(rapidjson::SizeType) { return end(); }

    ValueBuilder() { open_.reserve(kReservedDepth); }

    Value take() { return std::move(root_); }
    const char* refusal() const { return refusal_; }
    // How far the fault lies before the offset RapidJSON reports for a refusal: it reports numbers
    // at their start, but strings and brackets just past them.
    std::size_t refusalBack() const { return refusalBack_; }

private:
    struct Open {
        bool isMap = false;
        ValueMap map;
        ValueVector vector;
        std::string key;
    };

    bool refuse(const char* why, std::size_t back)
    {
        refusal_ = why;
        refusalBack_ = back;
        return false;
    }

    bool add(Value value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (open_.back().isMap) {
            open_.back().map.insert_or_assign(std::move(open_.back().key), std::move(value));
        } else {
            open_.back().vector.push_back(std::move(value));
        }
        return true;
    }
    bool start(bool isMap)
    {
        if (open_.size() >= kMaxDepth) return refuse("nested too deeply", 1);
        open_.emplace_back();
        open_.back().isMap = isMap;
        return true;
    }
    bool end()
    {
        Open done = std::move(open_.back());
        open_.pop_back();
        return done.isMap ? add(Value(std::move(done.map))) : add(Value(std::move(done.vector)));
    }

    std::vector<Open> open_;
    Value root_;
    const char* refusal_ = "";
    std::size_t refusalBack_ = 0;
};

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct Fault {
    std::size_t at;
    const char* why;
};

// Words our reader's users know, at the byte that is wrong. RapidJSON marks a bad escape at its
// backslash and a misspelt word where it stops matching, and sees a NUL byte as the end of the text.
Fault describeFault(rapidjson::ParseErrorCode code, std::size_t at, std::string_view text, const ValueBuilder& builder)
{
    bool atEnd = at >= text.size();
    switch (code) {
        case rapidjson::kParseErrorDocumentEmpty:
            return {at, atEnd ? "unexpected end of text" : "unexpected character"};
        case rapidjson::kParseErrorDocumentRootNotSingular:
            return {at, "unexpected text after the value"};
        case rapidjson::kParseErrorValueInvalid:
            if (at > 0 && text[at - 1] >= 'a' && text[at - 1] <= 'z') {
                while (at > 0 && text[at - 1] >= 'a' && text[at - 1] <= 'z') --at;
                return {at, "unknown word"};
            }
            return {at, atEnd ? "unexpected end of text" : "unexpected character"};
        case rapidjson::kParseErrorObjectMissName:
            return {at, "expected a key string"};
        case rapidjson::kParseErrorObjectMissColon:
            return {at, "expected ':'"};
        case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
            return {at, "expected ',' or '}'"};
        case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
            return {at, "expected ',' or ']'"};
        case rapidjson::kParseErrorStringMissQuotationMark:
            return {at, atEnd ? "unterminated string" : "control character in a string"};
        case rapidjson::kParseErrorStringEscapeInvalid:
            if (!atEnd && text[at] == '\\') return {at + 1, "unknown escape"};
            return {at, "control character in a string"};
        case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex: {
            // Reported at the first backslash even when the bad digit is in the low half of a pair.
            auto pastHexDigits = [text](std::size_t from) {
                std::size_t to = from;
                while (to < from + 4 && to < text.size() && isHexDigit(text[to])) ++to;
                return to;
            };
            std::size_t digit = pastHexDigits(at + 2);
            if (digit == at + 6 && text.substr(digit, 2) == "\\u") digit = pastHexDigits(digit + 2);
            return {digit, "bad hex digit in \\u escape"};
        }
        case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
            return {at, "high surrogate without its low half"};
        case rapidjson::kParseErrorNumberTooBig:
            return {at, "number out of range"};
        case rapidjson::kParseErrorNumberMissFraction:
            return {at, "digit expected after '.'"};
        case rapidjson::kParseErrorNumberMissExponent:
            return {at, "digit expected in the exponent"};
        case rapidjson::kParseErrorTermination:
            return {at - builder.refusalBack(), builder.refusal()};
        default:
            return {at, rapidjson::GetParseError_En(code)};
    }
}

// 1-based line and column of a byte offset (columns count bytes).
std::pair<int, int> linePosition(std::string_view text, std::size_t at)
{
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, static_cast<int>(at - lineStart) + 1};
}

}  // namespace

Value parseJson(std::string_view text, const std::string& source)
{
    std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // Parsed in place in a copy that ends in NUL: strings and numbers are read where they stand.
    std::string buffer(text.substr(start));
    rapidjson::InsituStringStream stream(buffer.data());
    rapidjson::Reader reader;
    ValueBuilder builder;
    Fault fault{0, nullptr};
    if (!reader.Parse<kParseFlags>(stream, builder)) {
        fault = describeFault(reader.GetParseErrorCode(), start + reader.GetErrorOffset(), text, builder);
    } else if (start + stream.Tell() != text.size()) {
        // A NUL byte ends RapidJSON's reading: whatever follows it is still text after the value.
        fault = {start + stream.Tell(), "unexpected text after the value"};
    }
    if (fault.why) {
        auto [line, column] = linePosition(text, fault.at);
        log("json: malformed %s at line %d, column %d: %s", source.c_str(), line, column, fault.why);
        return Value();
    }
    return builder.take();
}

Value readJsonFile(const std::string& filename)
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        log("json: missing %s", filename.c_str());
        return Value();
    }
    return parseJson(FileUtils::getInstance()->getStringFromFile(path), filename);
}

}  // namespace engine
