// A loosely typed value: what property lists, UserDefault and platform calls carry.
//
// Conversions never fail: a value asked for as another type answers the closest sensible thing
// (see each `as...` below) and null answers zero, false, "" or an empty container.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    static const Value Null;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    // Strings: "", "0" and "false" are false, anything else true. Numbers: non-zero is true.
    bool asBool() const;
    // Strings: the leading decimal integer (after blanks, with an optional sign), clamped to int;
    // 0 when there is none. Floats are truncated toward zero and clamped; NaN gives 0.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Booleans give "true"/"false"; numbers their shortest round-trip text; containers "".
    std::string asString() const;

    // The containers answer a reference to the held container, or to an empty one for other types;
    // the mutable forms first turn a value of another type into an empty container.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<std::monostate, bool, int, float, double, std::string, ValueVector, ValueMap> data_;
};

}  // namespace engine
