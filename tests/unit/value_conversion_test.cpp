#include <gtest/gtest.h>

#include "common/value_conversion.h"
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
  ToListEntry(list, 3, V::Object());
  ToListEntry(list, 4, V::String("after"));
  ASSERT_EQ(list.GetSize(), 5u);
  EXPECT_EQ(list.GetType(3), ValueType::Null);
  EXPECT_EQ(list.GetString(4), "after");
}

TEST(ToListEntryTest, NestedArraysKeepTheirShapeAndStringsKeepEveryCharacter) {
  const std::string text("a\0b\xF0\x9F\x98\x80", 7);
  ListValue list;
  ToListEntry(list, 0, V::Array({V::Number(1), V::Array({V::Bool(true), V::String(text)}), V::Object()}));
  const ListValue outer = list.GetList(0);
  ASSERT_EQ(outer.GetSize(), 3u);
  EXPECT_EQ(outer.GetInt(0), 1);
  const ListValue inner = outer.GetList(1);
  EXPECT_TRUE(inner.GetBool(0));
  EXPECT_EQ(inner.GetString(1), text);
  EXPECT_EQ(outer.GetType(2), ValueType::Null);
}

TEST(ToV8ValueTest, EachEntryType) {
  FakeScriptContext context;
  ListValue list;
  list.SetBool(0, true);
  list.SetInt(1, -7);
  list.SetDouble(2, 2.5);
  list.SetString(3, "s");
  list.SetNull(4);
  list.SetBinary(5, {1, 2});
  list.SetDictionary(6, DictionaryValue());
  EXPECT_TRUE(ToV8Value(list, 0, context)->GetBoolValue());
  EXPECT_EQ(ToV8Value(list, 1, context)->GetIntValue(), -7);
  EXPECT_EQ(ToV8Value(list, 2, context)->GetDoubleValue(), 2.5);
  EXPECT_EQ(ToV8Value(list, 3, context)->GetStringValue(), "s");
  for (std::size_t i : {4u, 5u, 6u, 9u}) EXPECT_TRUE(ToV8Value(list, i, context)->IsNull()) << i;
}

TEST(ToV8ValueTest, NestedListRoundTripsBackToThePage) {
  FakeScriptContext context;
  ListValue list;
  ToListEntry(list, 0, V::Array({V::Number(1), V::Array({V::Bool(true), V::String("x")})}));
  ScriptValuePtr back = ToV8Value(list, 0, context);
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
