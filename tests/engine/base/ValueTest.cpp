/*
 * Pins down how a Value turns into other types and what it answers when asked for a type it does
 * not hold. One table drives the bool, int and string conversions, so a row states the full
 * expected behaviour of one input. The remaining tests cover the reported type, parsing of
 * floating-point text, and containers, where a wrong type reads as empty and nested values are
 * reached by chained accessors.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One row of the table: an input and the three results expected from it.
struct Conversion {
    Value value;
    bool asBool;
    int asInt;
    std::string asString;
};

// Numbers outside the int range, whether stored as numbers or as text, convert to these limits
// instead of wrapping.
const int kMax = std::numeric_limits<int>::max();
const int kMin = std::numeric_limits<int>::min();

TEST(Value, ConversionsFollowTheTable)
{
    // The bool result is not derived from the int one: 0.5 is true although it truncates to 0, and
    // "abc" is true although it has no digits. For text, only "", "0" and "false" appear here as
    // false. Int conversion truncates toward zero (-2.9 gives -2), skips leading spaces, and stops
    // at the first character that is not a digit, so "12abc" gives 12. NaN is true but converts to
    // 0.
    const Conversion table[] = {Conversion{Value(), false, 0, ""},
                                Conversion{Value(true), true, 1, "true"},
                                Conversion{Value(false), false, 0, "false"},
                                Conversion{Value(0), false, 0, "0"},
                                Conversion{Value(-7), true, -7, "-7"},
                                Conversion{Value(2.9f), true, 2, "2.9"},
                                Conversion{Value(-2.9), true, -2, "-2.9"},
                                Conversion{Value(0.5), true, 0, "0.5"},
                                Conversion{Value(""), false, 0, ""},
                                Conversion{Value("0"), false, 0, "0"},
                                Conversion{Value("false"), false, 0, "false"},
                                Conversion{Value("true"), true, 0, "true"},
                                Conversion{Value("12abc"), true, 12, "12abc"},
                                Conversion{Value("  -34"), true, -34, "  -34"},
                                Conversion{Value("+5"), true, 5, "+5"},
                                Conversion{Value("abc"), true, 0, "abc"},
                                Conversion{Value("99999999999"), true, kMax, "99999999999"},
                                Conversion{Value("-99999999999"), true, kMin, "-99999999999"},
                                Conversion{Value(1e12), true, kMax, "1e+12"},
                                Conversion{Value(-1e12f), true, kMin, "-1e+12"},
                                Conversion{Value(std::nan("")), true, 0, "nan"}};
    for (const Conversion& c : table) {
        // The expected text names the failing row; the rows for an empty Value and for "" both
        // show up as blank.
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, ReportsItsType)
{
    EXPECT_EQ(Value().getType(), Value::Type::NONE);
    EXPECT_EQ(Value(1).getType(), Value::Type::INTEGER);
    // Float and double stay distinct types, although both hold floating-point numbers.
    EXPECT_EQ(Value(1.0f).getType(), Value::Type::FLOAT);
    EXPECT_EQ(Value(1.0).getType(), Value::Type::DOUBLE);
    EXPECT_EQ(Value("x").getType(), Value::Type::STRING);
    EXPECT_EQ(Value(ValueVector{}).getType(), Value::Type::VECTOR);
    EXPECT_EQ(Value(ValueMap{}).getType(), Value::Type::MAP);
}

TEST(Value, ReadsNumbersFromText)
{
    EXPECT_FLOAT_EQ(Value("3.25").asFloat(), 3.25f);
    EXPECT_DOUBLE_EQ(Value(" -1.5e2").asDouble(), -150.0);
    EXPECT_DOUBLE_EQ(Value("x1").asDouble(), 0.0);
    // Too large for a double: text overflows to infinity here, while asInt clamps.
    EXPECT_TRUE(std::isinf(Value("1e999").asDouble()));
}

TEST(Value, ContainersOfTheWrongTypeReadAsEmpty)
{
    Value text("not a map");
    // as_const makes the call go through a const object, where a text has no map to offer and an
    // empty one is answered.
    EXPECT_TRUE(std::as_const(text).asValueMap().empty());
    EXPECT_TRUE(std::as_const(text).asValueVector().empty());

    ValueMap inner{{"a", Value(1)}};
    Value map(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(2), Value("b")})}});
    EXPECT_EQ(map.asValueMap().at("inner").asValueMap().at("a").asInt(), 1);
    EXPECT_EQ(map.asValueMap().at("list").asValueVector().at(1).asString(), "b");
    // Equality compares contents: a Value built again from the same map is equal to the first.
    EXPECT_EQ(map, Value(map.asValueMap()));
}

}  // namespace
