// Value conversions. Every conversion is total: out-of-range numbers clamp, text without a number
// reads as zero, so data from files can never make a conversion undefined.
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// Converts a variant value to the type a caller asks for, without reporting a mismatch. Scalars
// convert among themselves through the helpers below, while null and container values give false,
// zero or empty text. The const container accessors fall back to shared empty objects, whereas the
// mutable ones change the value's type.
const Value Value::Null;

namespace {

const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Drops the fraction towards zero, so -2.7 gives -2. The range is tested before the cast because
// casting an out-of-range double to int is undefined; NaN gets its own test since it fails both
// comparisons.
int clampToInt(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Reads an optional sign and the digits after it, and ignores the rest: " 12px" gives 12, "1.9"
// gives 1 and "abc" gives 0.
int leadingInteger(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    long long magnitude = 0;
    // The limit is one above the largest int so that the smallest int can still be read. Capping
    // at each digit keeps long input from overflowing: "9999999999" gives 2147483647 and
    // "-9999999999" gives -2147483648.
    const long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    }
    long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

double leadingReal(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return 0.0;
    // from_chars accepts neither leading white space nor a plus sign, so both are skipped first.
    // It stops at the first character that does not fit, so "3.5kg" gives 3.5.
    if (text[i] == '+') ++i;
    double value = 0.0;
    auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return text[i] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return result.ec == std::errc() ? value : 0.0;
}

// Writes the shortest text that reads back as the same number, with no influence from the locale.
// Number stays a template parameter because the type matters: 0.1f gives "0.1", but widened to
// double it would give 0.10000000149011612.
template <class Number>
std::string shortestText(Number v)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool Value::asBool() const
{
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_);
        case Type::INTEGER:
            return std::get<int>(data_) != 0;
        case Type::FLOAT:
            return std::get<float>(data_) != 0.0f;
        case Type::DOUBLE:
            return std::get<double>(data_) != 0.0;
        case Type::STRING: {
            const auto& s = std::get<std::string>(data_);
            // The comparison is exact, so "False", "no" and " 0" all count as true.
            return !(s.empty() || s == "0" || s == "false");
        }
        default:
            return false;
    }
}

int Value::asInt() const
{
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::INTEGER:
            return std::get<int>(data_);
        case Type::FLOAT:
            return clampToInt(std::get<float>(data_));
        case Type::DOUBLE:
            return clampToInt(std::get<double>(data_));
        case Type::STRING:
            return leadingInteger(std::get<std::string>(data_));
        default:
            return 0;
    }
}

float Value::asFloat() const
{
    return static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::INTEGER:
            return std::get<int>(data_);
        case Type::FLOAT:
            return std::get<float>(data_);
        case Type::DOUBLE:
            return std::get<double>(data_);
        case Type::STRING:
            return leadingReal(std::get<std::string>(data_));
        default:
            return 0.0;
    }
}

std::string Value::asString() const
{
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(std::get<int>(data_));
        case Type::FLOAT:
            return shortestText(std::get<float>(data_));
        case Type::DOUBLE:
            return shortestText(std::get<double>(data_));
        case Type::STRING:
            return std::get<std::string>(data_);
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const
{
    auto* v = std::get_if<ValueVector>(&data_);
    // The fallback is a shared constant, so a caller gets a valid reference without a copy.
    return v ? *v : kEmptyVector;
}

const ValueMap& Value::asValueMap() const
{
    auto* m = std::get_if<ValueMap>(&data_);
    return m ? *m : kEmptyMap;
}

ValueVector& Value::asValueVector()
{
    // Asking for a mutable vector discards a value of another type: an integer 5 becomes an empty
    // vector. A caller that only wants to look should go through a const reference.
    if (getType() != Type::VECTOR) data_ = ValueVector{};
    return std::get<ValueVector>(data_);
}

ValueMap& Value::asValueMap()
{
    // The same replacement applies here, so a vector held before is lost, along with references
    // into it.
    if (getType() != Type::MAP) data_ = ValueMap{};
    return std::get<ValueMap>(data_);
}

}  // namespace engine
