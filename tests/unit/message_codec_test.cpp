/*
 * Checks that argument lists and process messages survive the trip through their wire bytes, and
 * that unsound or oversized ones are refused without ending the process. Values built in the tests
 * are encoded, passed on as plain bytes and decoded again, either from a GVariant byte array or
 * straight from memory. A list that fails to decode gives no value, while a message still arrives,
 * marked as refused and with the callback id from entry 0 if that can be read. The sender's limit
 * check has to agree with the decoder in every case. GVariant references are counted by hand, so
 * each one taken here has to be released once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/transport/message_codec.h"
#include "tests/support/memory_limit.h"

namespace ostrel {
namespace {

// The received variant, the bytes and the encoded original are all released before the list is
// returned. Whatever the list still refers to must be kept alive by the list itself.
ListValue RoundTrip(const ListValue& list) {
  // An encoded variant comes with a floating reference; sinking it makes this function the owner,
  // which the unref below pairs with.
  GVariant* encoded = g_variant_ref_sink(transport::EncodeList(list));
  // Through the serialised form, as it crosses the process boundary.
  GBytes* bytes = g_variant_get_data_as_bytes(encoded);
  GVariant* received = g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE("ay"), bytes, FALSE));
  std::optional<ListValue> decoded = transport::DecodeList(received);
  g_variant_unref(received);
  g_bytes_unref(bytes);
  g_variant_unref(encoded);
  EXPECT_TRUE(decoded.has_value());
  // A refusal has already been recorded as a failure, so an empty list is returned to let the test
  // go on instead of reading an absent value.
  return decoded.value_or(ListValue());
}

TEST(MessageCodecTest, EveryTypeAndCharacterSurvives) {
  // The length has to be given because of the zero byte inside. It is 19 for 18 written bytes, so
  // the literal's own terminator is included and the text ends in a zero byte too.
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
  // This is 2 to the 32nd minus 1, a whole number too large for a signed 32-bit entry. It must
  // come back as a double.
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
  // Index 1 was never set. It has to cross as an explicit null, or the string at index 2 would
  // move up.
  EXPECT_EQ(back.GetList(6).GetType(1), ValueType::Null);
}

// Large strings point into the received bytes instead of being copied; the
// values keep the message's bytes alive after the message itself is gone.
TEST(MessageCodecTest, LargeStringsShareTheReceivedBytesAndOutliveTheMessage) {
  // Starts exactly at the length from which strings are shared. The seven bytes replaced below
  // leave that length unchanged, and the byte added after them takes it one beyond.
  std::string large(kSharedStringBytes, 'x');
  // Puts in a zero byte and a four-byte character that lacks its last byte; the lone 0x80 at the
  // end is not valid UTF-8 either. The bytes must pass as they are, without repair.
  large.replace(0, 7, std::string("a\0\xC3\xBF\xF0\x9F\x98", 7));
  large += "\x80";
  // One byte short of the threshold, so this string must be copied.
  const std::string small(kSharedStringBytes - 1, 'y');
  ListValue inner;
  inner.SetString(0, large);
  DictionaryValue dictionary;
  dictionary.SetString("text", large);
  ListValue list;
  list.SetString(0, large);
  list.SetString(1, small);
  list.SetList(2, inner);
  list.SetDictionary(3, dictionary);

  // RoundTrip drops its message before it answers.
  EXPECT_TRUE(RoundTrip(list) == list);

  auto wire = std::make_shared<const std::string>(transport::EncodeBytes(list));
  const char* begin = wire->data();
  const char* end = begin + wire->size();
  // Tells sharing from copying by address: a shared string's characters lie within the wire
  // buffer, a copy's lie elsewhere.
  auto inWire = [&](std::string_view text) { return text.data() >= begin && text.data() + text.size() <= end; };
  // Passing the owner as the last argument is what allows sharing, since the decoded strings can
  // then hold on to the buffer.
  std::optional<ListValue> decoded =
      transport::DecodeBytes(reinterpret_cast<const std::uint8_t*>(begin), wire->size(), wire);
  std::weak_ptr<const std::string> watch = wire;
  // Gives up the test's own hold on the buffer. If the weak pointer is still alive afterwards, the
  // decoded list alone keeps the buffer.
  wire.reset();
  ASSERT_TRUE(decoded.has_value());
  EXPECT_FALSE(watch.expired());
  EXPECT_TRUE(inWire(decoded->GetStringRef(0)));
  // The small string does not point into the buffer, so keeping such a value would not hold a
  // whole message in memory.
  EXPECT_FALSE(inWire(decoded->GetStringRef(1)));
  EXPECT_TRUE(inWire(decoded->GetListRef(2).GetStringRef(0)));
  EXPECT_TRUE(*decoded == list);
  decoded.reset();
  // No share is left behind: the buffer goes away together with the last value that uses it.
  EXPECT_TRUE(watch.expired());

  // Without an owner every string is a copy of its own.
  std::string plainWire = transport::EncodeBytes(list);
  std::optional<ListValue> copied =
      transport::DecodeBytes(reinterpret_cast<const std::uint8_t*>(plainWire.data()), plainWire.size());
  // Overwrites the source in place. A string that still pointed there would now read as zeros and
  // fail the comparison.
  plainWire.assign(plainWire.size(), '\0');
  ASSERT_TRUE(copied.has_value());
  EXPECT_TRUE(*copied == list);
}

TEST(MessageCodecTest, EmptyListStaysEmpty) { EXPECT_EQ(RoundTrip(ListValue()).GetSize(), 0u); }

// Decodes without naming an owner, so the result is independent of the given bytes.
std::optional<ListValue> DecodeText(const std::string& bytes) {
  return transport::DecodeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(MessageCodecTest, RefusesPayloadsOfAnotherShape) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A list is a four-byte count, lowest byte first, followed by entries that each start with a tag
  // byte. "Count beyond the bytes" promises five entries and has one byte left. "String longer
  // than the bytes" claims 0xffffffff bytes and has one. The s suffix is needed because most of
  // these literals contain zero bytes, at which a plain C string would end.
  const Case cases[] = {
      {"empty", ""s},
      {"count cut short", "\x01\x00\x00"s},
      {"count beyond the bytes", "\x05\x00\x00\x00\x01"s},
      {"unknown tag", "\x01\x00\x00\x00\x2a"s},
      {"invalid tag", "\x01\x00\x00\x00\x00"s},
      {"int cut short", "\x01\x00\x00\x00\x03\x01\x00"s},
      {"bool neither 0 nor 1", "\x01\x00\x00\x00\x02\x02"s},
      {"string longer than the bytes", "\x01\x00\x00\x00\x05\xff\xff\xff\xff\x61"s},
      {"bytes after the list", "\x01\x00\x00\x00\x01\x00"s},
      {"dictionary key cut short", "\x01\x00\x00\x00\x07\x01\x00\x00\x00\x09\x00\x00\x00k"s},
      {"list entry missing", "\x01\x00\x00\x00\x08\x02\x00\x00\x00\x01"s},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeText(c.bytes).has_value()) << c.name;
  // The shortest lists that are sound.
  EXPECT_TRUE(DecodeText("\x00\x00\x00\x00"s).has_value());
  // A count of one and an entry that consists of its tag alone: five bytes. One more byte after it
  // is refused above, so the decoder must use up its input exactly.
  EXPECT_TRUE(DecodeText("\x01\x00\x00\x00\x01"s).has_value());

  // A variant of type string instead of a byte array has to be refused by its type, before its
  // contents are read as a list.
  GVariant* wrongTop = g_variant_ref_sink(g_variant_new_string("x"));
  EXPECT_FALSE(transport::DecodeList(wrongTop).has_value());
  g_variant_unref(wrongTop);
  EXPECT_FALSE(transport::DecodeList(nullptr).has_value());
}

TEST(MessageCodecTest, RefusesNestingBeyondItsLimit) {
  ListValue deep;
  deep.SetInt(0, 1);
  // Wraps the list a hundred times, far beyond the limit of 64. Without a limit, the depth of the
  // decoder's recursion would be set by the sender.
  for (int i = 0; i < 100; ++i) {
    ListValue outer;
    outer.SetList(0, deep);
    deep = outer;
  }
  GVariant* encoded = g_variant_ref_sink(transport::EncodeList(deep));
  EXPECT_FALSE(transport::DecodeList(encoded).has_value());
  g_variant_unref(encoded);
}

// Takes over the floating reference of a freshly encoded variant and returns a new one built from
// its bytes. The caller owns the result and must unref it.
GVariant* Serialised(GVariant* encoded) {
  GVariant* owned = g_variant_ref_sink(encoded);
  GBytes* bytes = g_variant_get_data_as_bytes(owned);
  GVariant* received = g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE("ay"), bytes, FALSE));
  g_bytes_unref(bytes);
  g_variant_unref(owned);
  return received;
}

// Builds a message whose entry 0 is the callback id 7 and whose entry 1 holds the given number of
// lists inside one another. The message's own list is not counted in that number.
ListValue NestedList(int levels) {
  ListValue value;
  value.SetInt(0, 1);
  // Starts at 1 because the innermost list is already the first level; 64 levels take 63 wraps.
  for (int i = 1; i < levels; ++i) {
    ListValue outer;
    outer.SetList(0, value);
    value = outer;
  }
  ListValue message;
  message.SetInt(0, 7);
  message.SetList(1, value);
  return message;
}

// The same limits as the web process applies: a list of nesting 64 passes,
// 65 does not; so does the entry limit.
TEST(MessageCodecTest, LimitsOfTheDecoder) {
  ListValue holes;
  holes.SetInt(0, 7);
  // Growing the list fills it with nulls. The integer at index 0 is among the entries counted, so
  // this is one over the limit in total.
  holes.SetSize(value_limits::kMaxEntries + 1);
  ListValue full;
  full.SetInt(0, 7);
  full.SetSize(value_limits::kMaxEntries);
  struct Case {
    const char* name;
    ListValue list;
    bool decodes;
  };
  const Case cases[] = {
      {"nesting 64", NestedList(value_limits::kMaxNesting), true},
      {"nesting 65", NestedList(value_limits::kMaxNesting + 1), false},
      {"most entries", full, true},
      {"one entry more", holes, false},
  };
  for (const Case& c : cases) {
    GVariant* received = Serialised(transport::EncodeList(c.list));
    // Each limit is tested at its last allowed value and one step beyond, so an off-by-one in
    // either direction shows.
    EXPECT_EQ(transport::DecodeList(received).has_value(), c.decodes) << c.name;
    // Refused or not, the callback id can be read.
    EXPECT_EQ(transport::PeekCallbackId(received), std::optional<std::int32_t>(7)) << c.name;
    g_variant_unref(received);
  }
}

// What is not sent because the web process would refuse it is exactly what
// its decoder refuses.
TEST(MessageCodecTest, TheSendersLimitsAreTheDecodersLimits) {
  ListValue full;
  full.SetInt(0, 7);
  full.SetSize(value_limits::kMaxEntries);
  ListValue overfull = full;
  overfull.Append(Value::Null());
  ListValue deepInFull;  // the entries of nested lists count too
  deepInFull.SetInt(0, 7);
  ListValue inner;
  // The outer list has two entries, the id and this list itself. With the limit minus 2 inside,
  // the total is exactly the limit, and one more null appended to the outer list exceeds it.
  inner.SetSize(value_limits::kMaxEntries - 2);
  deepInFull.SetList(1, inner);
  ListValue deepOverfull = deepInFull;
  deepOverfull.Append(Value::Null());
  // A dictionary is a level of nesting, as a list is.
  const auto inDictionary = [](int levels) {
    DictionaryValue dictionary;
    // Takes only the nested part of the message, so the dictionary is the outermost level. With 63
    // lists inside it the nesting is 64.
    dictionary.Set("x", Value::List(NestedList(levels).GetList(1)));
    ListValue list;
    list.SetDictionary(0, dictionary);
    return list;
  };
  // An empty dictionary in the innermost of `levels` lists.
  const auto dictionaryWithin = [](int levels) {
    // The dictionary has no entries and still counts as a level: 63 lists around it make 64, and
    // 64 lists make 65.
    ListValue value;
    value.SetDictionary(0, DictionaryValue());
    for (int i = 1; i < levels; ++i) {
      ListValue outer;
      outer.SetList(0, value);
      value = outer;
    }
    ListValue list;
    list.SetInt(0, 7);
    list.SetList(1, value);
    return list;
  };
  struct Case {
    const char* name;
    ListValue list;
    bool within;
  };
  const Case cases[] = {
      {"nesting 64", NestedList(value_limits::kMaxNesting), true},
      {"nesting 65", NestedList(value_limits::kMaxNesting + 1), false},
      {"nesting 64 through a dictionary", inDictionary(value_limits::kMaxNesting - 1), true},
      {"nesting 65 through a dictionary", inDictionary(value_limits::kMaxNesting), false},
      {"a dictionary at nesting 64", dictionaryWithin(value_limits::kMaxNesting - 1), true},
      {"a dictionary at nesting 65", dictionaryWithin(value_limits::kMaxNesting), false},
      {"most entries", full, true},
      {"one entry more", overfull, false},
      {"most entries, nested", deepInFull, true},
      {"one entry more, nested", deepOverfull, false},
  };
  for (const Case& c : cases) {
    // If the sender were stricter, sound messages would be lost. If it were laxer, they would be
    // sent only to be refused on arrival.
    EXPECT_EQ(transport::WithinWireLimits(c.list), c.within) << c.name;
    // Encoding does not check the limits itself, which is what makes it possible to show the
    // decoder a list that is too large.
    const std::string wire = transport::EncodeBytes(c.list);
    EXPECT_EQ(transport::DecodeBytes(reinterpret_cast<const std::uint8_t*>(wire.data()), wire.size()).has_value(),
              c.within)
        << c.name;
  }
  // [string]: the count, the tag and the length take 9 bytes.
  for (const std::size_t text : {transport::kMaxWireBytes - 9, transport::kMaxWireBytes - 8}) {
    ListValue list;
    list.SetString(0, std::string(text, 'x'));
    // The first length fills the wire limit to the byte and passes; the second is one byte over
    // and does not.
    EXPECT_EQ(transport::WithinWireLimits(list), text + 9 <= transport::kMaxWireBytes) << text;
    EXPECT_EQ(transport::WireSize(list), text + 9);
  }
}

// Without the memory for a large binary entry the decoder refuses the
// message; without the memory for a wire form the message goes refused,
// with its callback id. Neither ends the process.
TEST(MessageCodecTest, MemoryThatCannotBeHadIsARefusal) {
  if (!ostrel_test::CanLimitMemory()) GTEST_SKIP() << "the sanitizers reserve more address space than any limit";
  ListValue binary;
  binary.SetInt(0, 3);
  binary.SetBinary(1, BinaryData(96 << 20, 0xFF));
  const std::string wire = transport::EncodeBytes(binary);
  // Frees the original 96 MiB before memory is limited, so that only the wire form is still held.
  binary.Clear();
  // The wire form exists already and no owner is passed, so decoding needs a second 96 MiB for the
  // copy, and the limit of 48 MiB cannot give it. The failed allocation has to come out as a
  // missing value.
  EXPECT_TRUE(ostrel_test::RunsWithLittleMemory(48 << 20, [&wire] {
    return !transport::DecodeBytes(reinterpret_cast<const std::uint8_t*>(wire.data()), wire.size()).has_value();
  }));

  auto message = ProcessMessage::Create("WriteFile");
  message->GetArgumentList().SetInt(0, 12);
  message->GetArgumentList().SetString(1, std::string(96 << 20, 'x'));
  // Here it is the sending side that runs short. The wire form of a 96 MiB string cannot be
  // allocated, so a small one is sent instead that says refused and keeps the id 12.
  EXPECT_TRUE(ostrel_test::RunsWithLittleMemory(48 << 20, [&message] {
    GVariant* wire = g_variant_ref_sink(transport::EncodeMessage(*message));
    ProcessMessagePtr back = transport::DecodeMessage("WriteFile", wire);
    g_variant_unref(wire);
    return back->ArgumentsRefused() && back->GetArgumentList().GetInt(0) == 12;
  }));
}

TEST(MessageCodecTest, RefusedArgumentsCrossAsRefusedWithTheirCallbackId) {
  auto refused = ProcessMessage::Create("ReadFile");
  refused->GetArgumentList().SetInt(0, 12);
  refused->SetArgumentsRefused();
  // This message has no entry 0. It must arrive as refused with an empty list, without an invented
  // id.
  auto noCallback = ProcessMessage::Create("QuitApplication");
  noCallback->SetArgumentsRefused();
  auto plain = ProcessMessage::Create("ReadFile");
  plain->GetArgumentList().SetInt(0, 13);
  plain->GetArgumentList().SetString(1, "/p");

  GVariant* wire = Serialised(transport::EncodeMessage(*refused));
  ProcessMessagePtr back = transport::DecodeMessage("ReadFile", wire);
  EXPECT_EQ(back->GetName(), "ReadFile");
  EXPECT_TRUE(back->ArgumentsRefused());
  // Of a refused message only the callback id crosses, which is enough to answer the caller with
  // an error.
  EXPECT_EQ(back->GetArgumentList().GetSize(), 1u);
  EXPECT_EQ(back->GetArgumentList().GetInt(0), 12);
  g_variant_unref(wire);

  wire = Serialised(transport::EncodeMessage(*noCallback));
  back = transport::DecodeMessage("QuitApplication", wire);
  EXPECT_TRUE(back->ArgumentsRefused());
  EXPECT_EQ(back->GetArgumentList().GetSize(), 0u);
  g_variant_unref(wire);

  wire = Serialised(transport::EncodeMessage(*plain));
  back = transport::DecodeMessage("ReadFile", wire);
  EXPECT_FALSE(back->ArgumentsRefused());
  // Shows that the mark for refusal does not leak into an ordinary message, whose list comes back
  // unchanged.
  EXPECT_TRUE(back->GetArgumentList() == plain->GetArgumentList());
  g_variant_unref(wire);

  // A list that does not decode at all keeps what can be read of its id.
  const std::string cut("\x02\x00\x00\x00\x03\x05\x00\x00\x00\x05", 10);
  // The bytes promise two entries: the integer 5, which is complete, and a string that is cut off
  // after its tag. The list as a whole is refused, but the id in front can still be read.
  GVariant* broken = g_variant_ref_sink(g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, cut.data(), cut.size(), 1));
  back = transport::DecodeMessage("ReadFile", broken);
  EXPECT_TRUE(back->ArgumentsRefused());
  EXPECT_EQ(back->GetArgumentList().GetInt(0), 5);
  g_variant_unref(broken);
  // With no data at all there is no id to save, and the result is still a message and not null, so
  // the caller may use it unchecked.
  EXPECT_TRUE(transport::DecodeMessage("x", nullptr)->ArgumentsRefused());
}

// Bytes the fuzzer found: eight entries, the third a NaN double (bits
// 0xffffff0404003f04). Both decoders read the same list, and a list equals
// itself and its copy through the wire however its doubles are made.
TEST(MessageCodecTest, BothDecodersAgreeOnANotANumber) {
  const std::string input(
      "\x08\x00\x00\x00\x03\x00\x04\x04\x04\x04\x04\x04\x04\xfc\xfb\xfc\x05\x04\x04\x04\x3f\x00\x04\x04\xff\xff"
      "\xff\x04\x63\x00\x00\x00\x40\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x04\x23\x04\x04\x04\x04"
      "\x04\x04\x01\x04\xff\xff\xa0\x00\x17\x00\x7a\x01",
      64);
  const auto* data = reinterpret_cast<const std::uint8_t*>(input.data());
  // The same input goes through the decoder for plain memory and, below, through the one for
  // variants.
  const std::optional<ListValue> list = transport::DecodeBytes(data, input.size());
  GVariant* variant = g_variant_ref_sink(g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, data, input.size(), 1));
  const std::optional<ListValue> viaVariant = transport::DecodeList(variant);
  g_variant_unref(variant);
  ASSERT_TRUE(list.has_value());
  ASSERT_TRUE(viaVariant.has_value());
  ASSERT_EQ(list->GetSize(), 8u);
  ASSERT_EQ(list->GetType(2), ValueType::Double);
  EXPECT_TRUE(std::isnan(list->GetDouble(2)));
  EXPECT_TRUE(std::isnan(viaVariant->GetDouble(2)));
  // A NaN is unequal to itself under the ordinary comparison of doubles, so comparing lists entry
  // by entry with that alone would fail here.
  EXPECT_TRUE(*list == *viaVariant);
  // Encoding again gives the input byte for byte. So the exact bits of the NaN are kept, not just
  // the fact that it is one.
  EXPECT_EQ(transport::EncodeBytes(*list), input);
  EXPECT_EQ(transport::EncodeBytes(*viaVariant), input);
}

}  // namespace
}  // namespace ostrel
