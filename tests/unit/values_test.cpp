/*
 * Pins down how list, dictionary and single values store, copy and compare what messages carry.
 * Containers hold typed values, and their getters answer with an empty value where the type or
 * position does not match, so a caller who must tell the difference asks for the type. Copies are
 * independent, except that shared strings keep one block of bytes alive between them. Equality
 * looks at type and content, and for doubles at the bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "platform/engine/process_message.h"
#include "platform/engine/values.h"

namespace ostrel {
namespace {

TEST(ListValueTest, SettingPastTheEndFillsTheGapWithNulls) {
  ListValue list;
  list.SetString(4, "x");
  ASSERT_EQ(list.GetSize(), 5u);
  // A filled gap is Null, while a position past the end is Invalid, so the two can be told apart.
  EXPECT_EQ(list.GetType(3), ValueType::Null);
  EXPECT_EQ(list.GetType(4), ValueType::String);
  EXPECT_EQ(list.GetType(5), ValueType::Invalid);
}

// Nothing is converted: the string "7" does not read as the number 7. A 0 can therefore mean
// another type or a missing entry.
TEST(ListValueTest, GettersOfAnotherTypeAnswerEmptyValues) {
  ListValue list;
  list.SetString(0, "7");
  list.SetDouble(1, 2.5);
  EXPECT_EQ(list.GetInt(0), 0);
  EXPECT_FALSE(list.GetBool(0));
  EXPECT_EQ(list.GetString(1), "");
  EXPECT_EQ(list.GetList(0).GetSize(), 0u);
  EXPECT_EQ(list.GetInt(9), 0);
}

TEST(ListValueTest, CopiesAreDeep) {
  ListValue inner;
  inner.SetInt(0, 1);
  ListValue outer;
  outer.SetList(0, inner);
  ListValue copy = outer;
  // GetList hands out a separate list, so a change reaches `copy` only through the SetList below.
  ListValue changed = copy.GetList(0);
  changed.SetInt(0, 2);
  copy.SetList(0, changed);
  EXPECT_EQ(outer.GetList(0).GetInt(0), 1);
  EXPECT_EQ(copy.GetList(0).GetInt(0), 2);
  EXPECT_FALSE(outer == copy);
}

// Pins each number, so reordering the enum fails here.
TEST(ValueTest, TypeCodesAreTheEnginesNumbers) {
  EXPECT_EQ(static_cast<int>(Value::Null().GetType()), 1);
  EXPECT_EQ(static_cast<int>(Value::Bool(true).GetType()), 2);
  EXPECT_EQ(static_cast<int>(Value::Int(1).GetType()), 3);
  EXPECT_EQ(static_cast<int>(Value::Double(1).GetType()), 4);
  EXPECT_EQ(static_cast<int>(Value::String("").GetType()), 5);
  EXPECT_EQ(static_cast<int>(Value::Binary({}).GetType()), 6);
  EXPECT_EQ(static_cast<int>(Value::Dictionary({}).GetType()), 7);
  EXPECT_EQ(static_cast<int>(Value::List({}).GetType()), 8);
}

// A shared string reads as any string, its copies share the bytes, and the
// bytes live as long as any value that reads them.
TEST(ValueTest, SharedStringsActAsStringsAndKeepTheirBytes) {
  auto bytes = std::make_shared<const std::string>("shared\0text", 11);
  std::weak_ptr<const std::string> watch = bytes;
  Value shared = Value::SharedString(*bytes, bytes);
  // From here on only the value keeps the bytes alive.
  bytes.reset();
  ListValue list;
  list.Set(0, shared);
  ListValue copy = list;
  shared = Value::Null();
  // The original value and the first list are gone, leaving `copy` as the last owner. The weak
  // pointer expires only when that is cleared too.
  list.Clear();

  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(copy.GetType(0), ValueType::String);
  EXPECT_EQ(copy.GetString(0), std::string("shared\0text", 11));
  EXPECT_EQ(copy.GetStringRef(0).size(), 11u);
  EXPECT_TRUE(*copy.Get(0) == Value::String(std::string("shared\0text", 11)));
  // Comparison covers all 11 bytes and does not stop at the null character after "shared".
  EXPECT_FALSE(*copy.Get(0) == Value::String("shared"));
  EXPECT_EQ(copy.GetInt(0), 0);
  copy.Clear();
  EXPECT_TRUE(watch.expired());
}

TEST(DictionaryValueTest, KeysComeBackSorted) {
  DictionaryValue dictionary;
  dictionary.SetString("b", "2");
  dictionary.SetString("a", "1");
  EXPECT_EQ(dictionary.GetKeys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dictionary.GetString("a"), "1");
  EXPECT_EQ(dictionary.GetType("c"), ValueType::Invalid);
}

// Doubles are equal when their bits are: a NaN equals itself (and its copy),
// two different NaNs and the two zeros do not equal each other.
TEST(ValueTest, DoublesCompareByTheirBits) {
  const double quiet = std::numeric_limits<double>::quiet_NaN();
  const double other = std::bit_cast<double>(std::uint64_t{0xffffff0404003f04});
  struct Case {
    const char* name;
    double left;
    double right;
    bool equal;
  };
  // An ordinary == would give the opposite answer for a NaN and itself, and for the two zeros.
  const Case cases[] = {
      {"same number", 2.5, 2.5, true},
      {"other number", 2.5, 3.5, false},
      {"a NaN and itself", quiet, quiet, true},
      {"two NaNs of other bits", quiet, other, false},
      {"zero and minus zero", 0.0, -0.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Value::Double(c.left) == Value::Double(c.right), c.equal) << c.name;
    ListValue left;
    left.SetDouble(0, c.left);
    ListValue right;
    right.SetDouble(0, c.right);
    EXPECT_EQ(left == right, c.equal) << c.name;
  }
  // The type counts too: 1.0 and 1 differ.
  EXPECT_FALSE(Value::Double(1.0) == Value::Int(1));
}

}  // namespace
}  // namespace ostrel
