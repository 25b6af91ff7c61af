#include <gtest/gtest.h>

#include "platform/transport/message_codec.h"

namespace ostrel {
namespace {

ListValue RoundTrip(const ListValue& list) {
  GVariant* encoded = g_variant_ref_sink(transport::EncodeList(list));
  // Through the serialised form, as it crosses the process boundary.
  GBytes* bytes = g_variant_get_data_as_bytes(encoded);
  GVariant* received = g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE("av"), bytes, FALSE));
  std::optional<ListValue> decoded = transport::DecodeList(received);
  g_variant_unref(received);
  g_bytes_unref(bytes);
  g_variant_unref(encoded);
  EXPECT_TRUE(decoded.has_value());
  return decoded.value_or(ListValue());
}

TEST(MessageCodecTest, EveryTypeAndCharacterSurvives) {
  const std::string text("nul\0inside \xF0\x9F\x98\x80 \xC3\xBF", 19);
  ListValue inner;
  inner.SetInt(0, 1);
  inner.SetString(2, "");  // index 1 is a null hole
  DictionaryValue dictionary;
  dictionary.SetString("filepath", text);
  dictionary.Set("nested", Value::List(inner));
  ListValue list;
  list.SetInt(0, -1);
  list.SetBool(1, true);
  list.SetDouble(2, 4294967295.0);
  list.SetString(3, text);
  list.SetBinary(4, {0, 255, 0});
  list.SetDictionary(5, dictionary);
  list.SetList(6, inner);
  list.SetNull(7);
  list.SetBinary(8, {});
  list.SetInt(9, 2147483647);

  const ListValue back = RoundTrip(list);
  EXPECT_TRUE(back == list);
  EXPECT_EQ(back.GetString(3).size(), text.size());
  EXPECT_EQ(back.GetType(4), ValueType::Binary);
  EXPECT_EQ(back.GetList(6).GetType(1), ValueType::Null);
}

TEST(MessageCodecTest, EmptyListStaysEmpty) { EXPECT_EQ(RoundTrip(ListValue()).GetSize(), 0u); }

TEST(MessageCodecTest, RefusesPayloadsOfAnotherShape) {
  const char* shapes[] = {
      "[<(byte 3, <'not an int'>)>]",    // tag says int, payload is a string
      "[<(byte 42, <int32 1>)>]",        // unknown tag
      "[<int32 5>]",                     // entry without tag
      "[<(byte 5, <'text as s'>)>]",     // strings travel as bytes only
      "[<(byte 7, <[(b'k', <1>)]>)>]",   // dictionary entry not tagged
  };
  for (const char* shape : shapes) {
    GVariant* variant = g_variant_ref_sink(g_variant_parse(G_VARIANT_TYPE("av"), shape, nullptr, nullptr, nullptr));
    ASSERT_NE(variant, nullptr) << shape;
    EXPECT_FALSE(transport::DecodeList(variant).has_value()) << shape;
    g_variant_unref(variant);
  }
  GVariant* wrongTop = g_variant_ref_sink(g_variant_new_string("x"));
  EXPECT_FALSE(transport::DecodeList(wrongTop).has_value());
  g_variant_unref(wrongTop);
  EXPECT_FALSE(transport::DecodeList(nullptr).has_value());
}

TEST(MessageCodecTest, RefusesNestingBeyondItsLimit) {
  ListValue deep;
  deep.SetInt(0, 1);
  for (int i = 0; i < 100; ++i) {
    ListValue outer;
    outer.SetList(0, deep);
    deep = outer;
  }
  GVariant* encoded = g_variant_ref_sink(transport::EncodeList(deep));
  EXPECT_FALSE(transport::DecodeList(encoded).has_value());
  g_variant_unref(encoded);
}

}  // namespace
}  // namespace ostrel
