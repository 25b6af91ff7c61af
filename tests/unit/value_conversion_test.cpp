/*
 * Checks the conversion between script values and the list entries that messages carry, in both
 * directions. ToListEntry turns a script value into a list entry and reports whether it fits the
 * limits on nesting, array length, entries and bytes; ToV8Value builds a script value from an
 * entry. The limits are charged to a ConversionBudget, which a caller may pass in to share between
 * several values. Fake script values count how often they are read, which lets the tests bound the
 * work done as well as the result.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include "renderer/value_conversion.h"
#include "tests/fakes/fake_script.h"

namespace ostrel {
namespace {

using fakes::AsFake;
using fakes::FakeScriptContext;
using V = fakes::FakeScriptValue;

TEST(ToListEntryTest, EachKindOfScriptValue) {
  struct Case {
    const char* name;
    ScriptValuePtr value;
    ValueType type;
  };
  // A number becomes an Int only if an int32 can hold it exactly. 4294967295 is above the int32
  // maximum of 2147483647, and negative zero would lose its sign, so both stay Double. The lowest
  // int32, -2147483648, is still an Int.
  const Case cases[] = {
      {"int", V::Number(3), ValueType::Int},
      {"fraction", V::Number(3.5), ValueType::Double},
      {"beyond int32", V::Number(4294967295.0), ValueType::Double},
      {"negative zero", V::Number(-0.0), ValueType::Double},
      {"int32 min", V::Number(-2147483648.0), ValueType::Int},
      {"string", V::String("a"), ValueType::String},
      {"bool", V::Bool(false), ValueType::Bool},
      {"array", V::Array({}), ValueType::List},
  };
  for (const Case& c : cases) {
    ListValue list;
    ToListEntry(list, 0, c.value);
    EXPECT_EQ(list.GetType(0), c.type) << c.name;
  }
}

// Writing at index 3 would normally fill entries 0 to 2 as well. The size of 0 shows that these
// values do not touch the list at all.
TEST(ToListEntryTest, ObjectsNullUndefinedAndFunctionsStoreNothing) {
  for (const ScriptValuePtr& value : {ScriptValuePtr(V::Object()), ScriptValuePtr(V::Null()),
                                      ScriptValuePtr(V::Undefined()), ScriptValuePtr(V::Function())}) {
    ListValue list;
    ToListEntry(list, 3, value);
    EXPECT_EQ(list.GetSize(), 0u);
  }
}

TEST(ToListEntryTest, AnObjectLeavesAHoleThatFailsATypedCheck) {
  ListValue list;
  list.SetInt(0, 0);
  // The object stores nothing, so the list still has one entry here. Writing index 4 next extends
  // it to five and fills 1 to 3 with nulls. Later arguments thus keep their positions, and the
  // dropped one shows as Null to a type check.
  ToListEntry(list, 3, V::Object());
  ToListEntry(list, 4, V::String("after"));
  ASSERT_EQ(list.GetSize(), 5u);
  EXPECT_EQ(list.GetType(3), ValueType::Null);
  EXPECT_EQ(list.GetString(4), "after");
}

TEST(ToListEntryTest, NestedArraysKeepTheirShapeAndStringsKeepEveryCharacter) {
  // The length is given because the text holds a null character, at which a plain literal would
  // end: a, the null, b and four bytes of one UTF-8 character make 7.
  const std::string text("a\0b\xF0\x9F\x98\x80", 7);
  ListValue list;
  ToListEntry(list, 0, V::Array({V::Number(1), V::Array({V::Bool(true), V::String(text)}), V::Object()}));
  const ListValue outer = list.GetList(0);
  ASSERT_EQ(outer.GetSize(), 3u);
  EXPECT_EQ(outer.GetInt(0), 1);
  const ListValue inner = outer.GetList(1);
  EXPECT_TRUE(inner.GetBool(0));
  EXPECT_EQ(inner.GetString(1), text);
  // Inside an array an object still takes up its place, even as the last element: the size stays 3
  // and the entry is Null.
  EXPECT_EQ(outer.GetType(2), ValueType::Null);
}

// `levels` arrays, each inside the next, the innermost holding a number.
ScriptValuePtr Nested(int levels) {
  ScriptValuePtr value = V::Number(1);
  for (int i = 0; i < levels; ++i) value = V::Array({value});
  return value;
}

TEST(ToListEntryTest, ValuesBeyondTheLimitsAreRefused) {
  namespace limits = value_limits;
  auto cyclic = V::Array({});
  // The array now holds a shared pointer to itself. Only the nesting limit or the budget can end a
  // walk through it, and its reference count cannot reach zero until the link is cut.
  cyclic->SetValue(0, cyclic);
  // Costs 1001 entries wherever it is placed: one for the array and 1000 for its numbers.
  auto shared = V::Array(std::vector<ScriptValuePtr>(1000, V::Number(1)));
  // Copies of `shared` (1001 entries each) that fit with the outer array.
  const std::size_t kFitting = (limits::kMaxEntries - 1) / 1001;
  struct Case {
    const char* name;
    ScriptValuePtr value;
    bool accepted;
  };
  // The rows come in pairs, at a limit and one past it, so an off-by-one in either direction
  // fails. Vectors made with only a size hold empty pointers, which stand for holes.
  const Case cases[] = {
      {"cycle", cyclic, false},
      {"nesting 64", Nested(limits::kMaxNesting), true},
      {"nesting 65", Nested(limits::kMaxNesting + 1), false},
      {"longest array, all holes", V::Array(std::vector<ScriptValuePtr>(limits::kMaxArrayLength)), true},
      {"one longer", V::Array(std::vector<ScriptValuePtr>(limits::kMaxArrayLength + 1)), false},
      // One array seen from many places costs each time it is seen.
      {"most entries", V::Array(std::vector<ScriptValuePtr>(kFitting, shared)), true},
      {"more entries", V::Array(std::vector<ScriptValuePtr>(kFitting + 1, shared)), false},
  };
  for (const Case& c : cases) {
    ListValue list;
    EXPECT_EQ(ToListEntry(list, 0, c.value), c.accepted) << c.name;
  }
  // Breaks the loop of shared pointers so that the array can be freed.
  cyclic->SetValue(0, V::Null());
}

// Each level holds the level below twice: 2^levels entries of levels + 1
// arrays. `arrays` receives every array made.
ScriptValuePtr SharedLevels(int levels, std::vector<std::shared_ptr<V>>& arrays) {
  auto value = V::Array({});
  arrays.push_back(value);
  for (int i = 0; i < levels; ++i) {
    // Both elements are the same object, so memory grows by one array a level while the converted
    // size doubles.
    value = V::Array({value, value});
    arrays.push_back(value);
  }
  return value;
}

// Sums the fakes' own read counters, a measure of work that does not depend on the machine's
// speed.
std::size_t ReadsOf(const std::vector<std::shared_ptr<V>>& arrays) {
  std::size_t reads = 0;
  for (const auto& array : arrays) reads += array->Reads();
  return reads;
}

// An array seen from many places is read from the page once: a value of
// exponential size is refused after about as many reads as a deep one.
TEST(ToListEntryTest, SharedArraysAreReadOnceAndRefusedAsFastAsDeepOnes) {
  std::vector<std::shared_ptr<V>> deepArrays;
  ScriptValuePtr deep = V::Number(1);
  // Runs kMaxNesting + 1 times, one level more than allowed. The value is refused for its depth,
  // and the reads spent on it become the yardstick for the shared value below.
  for (int i = 0; i <= value_limits::kMaxNesting; ++i) {
    deepArrays.push_back(V::Array({deep}));
    deep = deepArrays.back();
  }
  ListValue list;
  EXPECT_FALSE(ToListEntry(list, 0, deep));
  const std::size_t deepReads = ReadsOf(deepArrays);

  std::vector<std::shared_ptr<V>> sharedArrays;
  // 60 levels make 61 arrays, within the nesting limit of 64, so the refusal has to come from the
  // size. Reading every appearance would take about 2^60 steps; the bound below allows twice the
  // deep value's reads.
  const ScriptValuePtr shared = SharedLevels(60, sharedArrays);
  EXPECT_FALSE(ToListEntry(list, 0, shared));
  EXPECT_LE(ReadsOf(sharedArrays), 2 * deepReads) << "deep: " << deepReads;

  // One that fits comes out whole, each copy equal to the first.
  std::vector<std::shared_ptr<V>> fitting;
  ASSERT_TRUE(ToListEntry(list, 0, SharedLevels(10, fitting)));
  // Ten levels make 11 arrays, and each may be read three times: once for its length and once for
  // each of its two elements.
  EXPECT_LE(ReadsOf(fitting), 3u * 11);
  ListValue level = list.GetList(0);
  // Both halves are compared at each level before going down the left one. After ten steps only
  // the empty innermost array is left.
  for (int i = 10; i > 0; --i) {
    ASSERT_EQ(level.GetSize(), 2u);
    EXPECT_EQ(level.GetList(0), level.GetList(1));
    level = level.GetList(0);
  }
  EXPECT_EQ(level.GetSize(), 0u);
}

// A copy counts against the limits where it is placed: its entries against
// the budget, its depth against the nesting limit.
TEST(ToListEntryTest, SharedArraysCountWhereverTheyAppear) {
  // With a limit of 64 this is 59. The first copy sits in the outer array and reaches 60. The
  // second, inside four more arrays, reaches 1 + 4 + 59 = 64 and fits; inside five it reaches 65.
  // A stored result therefore has to be checked again for depth at each new place.
  const int height = value_limits::kMaxNesting - 5;
  const ScriptValuePtr tall = Nested(height);
  const auto at = [](int nesting, ScriptValuePtr value) {
    for (int i = 0; i < nesting; ++i) value = V::Array({value});
    return value;
  };
  struct Case {
    const char* name;
    ScriptValuePtr value;
    bool accepted;
  };
  const Case cases[] = {
      {"second copy as deep as allowed", V::Array({tall, at(4, tall)}), true},
      {"second copy one level too deep", V::Array({tall, at(5, tall)}), false},
  };
  for (const Case& c : cases) {
    ListValue list;
    EXPECT_EQ(ToListEntry(list, 0, c.value), c.accepted) << c.name;
  }
  ConversionBudget budget;
  auto wide = V::Array(std::vector<ScriptValuePtr>(1000, V::Number(1)));
  ListValue list;
  ASSERT_TRUE(ToListEntry(list, 0, V::Array({wide, wide, wide}), budget));
  // One entry for the outer array and 1001 for each of the three places, 3004 in all, although
  // `wide` is the same array each time.
  EXPECT_EQ(budget.entries, value_limits::kMaxEntries - 1 - 3 * 1001);
}

TEST(ToListEntryTest, TheBudgetIsSharedByTheArgumentsOfOneMessage) {
  const std::string text(100, 'x');
  struct Case {
    std::size_t bytes;
    std::size_t entries;
    bool accepted;
  };
  // Two strings of 100 bytes and an entry cost each.
  const std::size_t need = 2 * (100 + value_limits::kEntryBytes);
  // The first row uses the budget up exactly and passes. One byte less, or a single entry, still
  // lets the first string through and stops the second, so the budget carries over between calls.
  const Case cases[] = {{need, 2, true}, {need - 1, 2, false}, {need, 1, false}};
  for (const Case& c : cases) {
    // The budget takes entries first and bytes second, the reverse of the order in Case.
    ConversionBudget budget{c.entries, c.bytes};
    ListValue list;
    const bool first = ToListEntry(list, 1, V::String(text), budget);
    const bool second = first && ToListEntry(list, 2, V::String(text), budget);
    EXPECT_EQ(second, c.accepted) << c.bytes << " bytes, " << c.entries << " entries";
  }
}

TEST(ToListEntryTest, EveryEntryAndEveryStringByteIsCharged) {
  // A large file written as text: the message limit leaves room for it.
  static_assert(value_limits::kMaxBytes >= std::size_t{200} * 1024 * 1024);
  ConversionBudget budget;
  // Exactly enough for three entries, the array, the string and the number, plus the string's 1000
  // bytes. Ending at 0 is accepted; only going below is not.
  budget.bytes = 3 * value_limits::kEntryBytes + 1000;
  ListValue list;
  EXPECT_TRUE(ToListEntry(list, 0, V::Array({V::String(std::string(1000, 'a')), V::Number(2)}), budget));
  EXPECT_EQ(budget.bytes, 0u);
  EXPECT_EQ(budget.entries, value_limits::kMaxEntries - 3);
}

TEST(ToV8ValueTest, EachEntryType) {
  FakeScriptContext context;
  ListValue list;
  list.SetBool(0, true);
  list.SetInt(1, -7);
  list.SetDouble(2, 2.5);
  list.SetString(3, "s");
  list.SetNull(4);
  list.SetBinary(5, {});
  list.SetDictionary(6, DictionaryValue());
  EXPECT_TRUE(ToV8Value(list, 0, context)->GetBoolValue());
  EXPECT_EQ(ToV8Value(list, 1, context)->GetIntValue(), -7);
  EXPECT_EQ(ToV8Value(list, 2, context)->GetDoubleValue(), 2.5);
  EXPECT_EQ(ToV8Value(list, 3, context)->GetStringValue(), "s");
  // Empty binary data becomes an empty string, not null. Null is the answer for a null entry, a
  // dictionary and an index past the end.
  EXPECT_EQ(ToV8Value(list, 5, context)->GetStringValue(), "");
  for (std::size_t i : {4u, 6u, 9u}) EXPECT_TRUE(ToV8Value(list, i, context)->IsNull()) << i;
}

// Bytes reach the page as one character per byte; GLib's ISO-8859-1
// converter is the reference.
TEST(ToV8ValueTest, BytesBecomeOneCharacterPerByte) {
  FakeScriptContext context;
  BinaryData every;
  // Three rounds give 768 bytes. In UTF-8 the lower 128 values take one byte and the upper 128
  // take two, so the expected text is 3 * (128 + 256) = 1152 bytes long.
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) every.push_back(static_cast<std::uint8_t>(b));
  }
  gsize written = 0;
  gchar* expected = g_convert(reinterpret_cast<const gchar*>(every.data()), static_cast<gssize>(every.size()),
                              "UTF-8", "ISO-8859-1", nullptr, &written, nullptr);
  ASSERT_NE(expected, nullptr);
  ListValue list;
  list.SetBinary(0, every);
  // The text contains null characters, so its length must come from `written`. GLib allocated the
  // buffer, which is why g_free releases it.
  EXPECT_EQ(ToV8Value(list, 0, context)->GetStringValue(), std::string(expected, written));
  g_free(expected);
}

TEST(ToV8ValueTest, NestedListRoundTripsBackToThePage) {
  FakeScriptContext context;
  ListValue list;
  ToListEntry(list, 0, V::Array({V::Number(1), V::Array({V::Bool(true), V::String("x")})}));
  ScriptValuePtr back = ToV8Value(list, 0, context);
  // The type and length are asserted before elements are read, so a wrong shape ends the test
  // here.
  ASSERT_TRUE(back->IsArray());
  ASSERT_EQ(back->GetArrayLength(), 2);
  EXPECT_TRUE(back->GetValue(0)->IsInt());
  EXPECT_EQ(back->GetValue(0)->GetIntValue(), 1);
  auto inner = AsFake(back->GetValue(1));
  ASSERT_EQ(inner->GetArrayLength(), 2);
  EXPECT_TRUE(inner->GetValue(0)->GetBoolValue());
  EXPECT_EQ(inner->GetValue(1)->GetStringValue(), "x");
}

}  // namespace
}  // namespace ostrel
