/*
 * Checks how a Value converts, copies and compares, and how ValueMap keeps its order and looks up
 * typed entries. A table drives the scalar conversions with one fixed set of fallbacks, so that a
 * value which cannot be converted shows up as 7 or "fb". The ValueMap getters build on the same
 * rules: they return their fallback both for a missing key and for an entry that does not convert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {
namespace {

// One row: a value and what each conversion makes of it (fallbacks 7 / true / "fb").
struct ConversionCase {
  const char* name;
  Value value;
  bool asBool;
  int asInt;
  double asDouble;
  std::string asString;
};

TEST(ValueTest, ScalarConversions) {
  // Text converts to a number only if all of it is one, with padding and sign allowed: " 0.5 "
  // gives 0.5, but "12px" gives the fallback 7. Fractions are cut toward zero, so -0.75 becomes 0.
  // As a bool, empty text, "0" and "false" are false and the other texts here are true. Null and
  // containers give the fallbacks.
  const std::vector<ConversionCase> cases = {
      {"null", Value(), true, 7, 7, "fb"},
      {"bool true", Value(true), true, 1, 1, "true"},
      {"bool false", Value(false), false, 0, 0, "false"},
      {"int", Value(42), true, 42, 42, "42"},
      {"negative int", Value(-3), true, -3, -3, "-3"},
      {"zero int", Value(0), false, 0, 0, "0"},
      {"float", Value(2.5f), true, 2, 2.5, "2.5"},
      {"double", Value(-0.75), true, 0, -0.75, "-0.75"},
      {"integer text", Value("12"), true, 12, 12, "12"},
      {"padded real text", Value(" 0.5 "), true, 0, 0.5, " 0.5 "},
      {"signed text", Value("+8"), true, 8, 8, "+8"},
      {"empty text", Value(""), false, 7, 7, ""},
      {"zero text", Value("0"), false, 0, 0, "0"},
      {"false text", Value("false"), false, 7, 7, "false"},
      {"true text", Value("true"), true, 7, 7, "true"},
      {"word text", Value("abc"), true, 7, 7, "abc"},
      {"number with junk", Value("12px"), true, 7, 7, "12px"},
      {"pair text", Value("{1,2}"), true, 7, 7, "{1,2}"},
      {"vector", Value(ValueVector{Value(1)}), true, 7, 7, "fb"},
      {"map", Value(ValueMap{{"a", Value(1)}}), true, 7, 7, "fb"},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.asBool(true), c.asBool);
    EXPECT_EQ(c.value.asInt(7), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(7), c.asDouble);
    EXPECT_EQ(c.value.asString("fb"), c.asString);
  }
}

TEST(ValueTest, IntegersClampWhenNarrowed) {
  const Value huge(int64_t{1} << 40);
  EXPECT_EQ(huge.asInt64(), int64_t{1} << 40);
  EXPECT_EQ(huge.asInt(), 2147483647);
  // Written as a difference because 2147483648 does not fit an int, so -2147483648 would have a
  // wider type.
  EXPECT_EQ(Value(-1e30).asInt(), -2147483647 - 1);
  EXPECT_EQ(Value("9999999999").asInt64(), 9999999999);
}

TEST(ValueTest, CopiesAreDeepAndSelfNestingAssignmentIsSafe) {
  ValueMap inner{{"x", Value(1)}};
  Value original(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value("a")})}});
  Value copy = original;
  EXPECT_EQ(copy, original);
  ValueMap changed = copy.asMap();
  changed.set("extra", Value(true));
  // changed is a separate copy, so original keeps its two entries, inner and list.
  EXPECT_EQ(original.asMap().size(), 2u);

  // Assigning a value from inside its own tree must not read freed memory.
  Value tree(ValueMap{{"child", Value(ValueMap{{"leaf", Value(5)}})}});
  tree = tree.asMap().at("child");
  EXPECT_EQ(tree.asMap().getInt("leaf"), 5);
  Value moved(ValueVector{Value(ValueVector{Value(9)})});
  // The right side is a temporary copy of the inner vector, so this covers assignment from an
  // rvalue.
  moved = Value(moved.asVector().front());
  EXPECT_EQ(moved.asVector().front().asInt(), 9);
}

TEST(ValueTest, WrongKindContainersReadEmpty) {
  EXPECT_TRUE(Value(3).asMap().empty());
  EXPECT_TRUE(Value("x").asVector().empty());
  // Equality takes the kind into account: 1, 1.0 and "1" differ although they all convert to the
  // int 1.
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value("1"), Value(1));
}

TEST(ValueMapTest, KeepsInsertionOrderThroughReplaceAndErase) {
  ValueMap map;
  map.set("zeta", Value(1));
  map.set("alpha", Value(2));
  map.set("mid", Value(3));
  map.set("zeta", Value(10));  // replaced in place
  // operator[] adds a missing key at the end, as set does.
  map["new"] = Value(4);
  EXPECT_TRUE(map.erase("alpha"));
  EXPECT_FALSE(map.erase("alpha"));

  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "mid", "new"}));
  EXPECT_EQ(map.getInt("zeta"), 10);
  EXPECT_EQ(map.getInt("mid"), 3);  // index still right after the erase shifted it
  EXPECT_EQ(map.getInt("new"), 4);
}

TEST(ValueMapTest, TypedGettersFallBackForMissingOrUnconvertible) {
  const ValueMap map{{"count", Value("5")}, {"visible", Value("false")}, {"name", Value("rose")},
                     {"child", Value(ValueMap{{"k", Value(1)}})}};
  EXPECT_EQ(map.getInt("count", -1), 5);
  EXPECT_EQ(map.getInt("missing", -1), -1);
  // "rose" is present but not a number, so it gives the fallback just as a missing key does.
  EXPECT_EQ(map.getInt("name", -1), -1);
  EXPECT_FALSE(map.getBool("visible", true));
  EXPECT_TRUE(map.getBool("missing", true));
  EXPECT_EQ(map.getString("child", "none"), "none");
  EXPECT_FLOAT_EQ(map.getFloat("count"), 5.0f);
  EXPECT_EQ(map.getMap("child").getInt("k"), 1);
  // Text read as a map gives an empty one, so nested lookups can be chained.
  EXPECT_TRUE(map.getMap("name").empty());
  EXPECT_TRUE(map.getVector("missing").empty());
  EXPECT_TRUE(map.at("missing").isNull());
}

}  // namespace
}  // namespace engine
