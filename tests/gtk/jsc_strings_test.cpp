// Strings from the page as the web process reads them, on the real
// JavaScriptCore: never cut, lone surrogates made U+FFFD as TextEncoder does
// (the expected bytes are TextEncoder's).
#include <gtest/gtest.h>

#include <string>

#include "platform/webprocess/jsc_script.h"

namespace ostrel {
namespace {

// Gives each test a fresh engine context, so built-ins or variables that one test's script changes
// do not reach the next.
class JscStringsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    jsc = jsc_context_new();
    context = std::make_shared<JscScriptContext>(jsc, std::weak_ptr<Browser>(), 1, 1, contexts);
  }
  // The wrapper goes before the engine context it was built on; the unref then gives back the
  // reference jsc_context_new returned.
  void TearDown() override {
    context.reset();
    g_object_unref(jsc);
  }

  // The length -1 has the engine read up to the terminating NUL, so a NUL meant for the page's
  // string must be written as an escape.
  ScriptValuePtr Evaluate(const std::string& code) { return AdoptJscValue(jsc_context_evaluate(jsc, code.c_str(), -1)); }

  ScriptContextStack contexts;
  JSCContext* jsc = nullptr;
  std::shared_ptr<JscScriptContext> context;
};

TEST_F(JscStringsTest, LoneSurrogatesBecomeReplacementCharactersAndNothingIsCut) {
  using namespace std::string_literals;
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* literal;
    std::string utf8;
  };
  // Order matters for surrogates: DC00 before D800 is two lone halves and gives two replacement
  // characters, while D83D DE00 is a pair and gives one four-byte character. The s suffix keeps
  // the NUL row at three bytes.
  const Case cases[] = {
      {"'\\uD800ab'", fffd + "ab"},
      {"'a\\uD800b'", "a" + fffd + "b"},
      {"'ab\\uD800'", "ab" + fffd},
      {"'\\uDC00ab'", fffd + "ab"},
      {"'a\\uDC00b'", "a" + fffd + "b"},
      {"'ab\\uDC00'", "ab" + fffd},
      {"'sur\\uDC00name.txt'", "sur" + fffd + "name.txt"},
      {"'\\uDC00\\uD800'", fffd + fffd},
      {"'pair \\uD83D\\uDE00 ok'", "pair \xF0\x9F\x98\x80 ok"},
      {"'a\\u0000b'", "a\0b"s},
      {"'\\u00ff'", "\xC3\xBF"},
      {"''", ""},
  };
  for (const Case& c : cases) {
    ScriptValuePtr value = Evaluate(c.literal);
    ASSERT_TRUE(value && value->IsString()) << c.literal;
    EXPECT_EQ(value->GetStringValue(), c.utf8) << c.literal;
  }
}

// Large strings become list entries that keep the engine's own bytes; the
// bytes are the same as GetStringValue's, and outlive the script value.
TEST_F(JscStringsTest, LargeStringsBecomeEntriesWithTheEnginesBytes) {
  const std::string fffd = "\xEF\xBF\xBD";
  // The explicit length 2 keeps the NUL. The prefix is 2 + 3 + 2 = 7 bytes, so the shortest case
  // expects 17.
  const std::string prefix = std::string("a\0", 2) + fffd + "\xC3\xBF";
  for (const std::size_t length : {std::size_t{10}, kSharedStringBytes, std::size_t{3} * kSharedStringBytes}) {
    ScriptValuePtr value =
        Evaluate("'a\\u0000\\uD800\\u00ff' + 'x'.repeat(" + std::to_string(length) + ")");
    ASSERT_TRUE(value && value->IsString());
    Value entry = value->GetStringEntry();
    const std::string expected = prefix + std::string(length, 'x');
    // Dropped before the entry is read, so the bytes have to be held by the entry itself.
    value.reset();
    EXPECT_EQ(entry.GetType(), ValueType::String);
    EXPECT_EQ(entry.GetStringRef(), expected) << length;
  }
}

// Both scripts run in the same context, so the conversion meets the replaced built-ins and must
// still give U+FFFD.
TEST_F(JscStringsTest, APageCannotChangeTheConversion) {
  Evaluate("String.prototype.toWellFormed = function () { return 'changed'; }; Reflect.apply = null;");
  EXPECT_EQ(Evaluate("'a\\uD800b'")->GetStringValue(), "a\xEF\xBF\xBD" "b");
}

TEST_F(JscStringsTest, ArrayLengthsBeyondIntAreNotWrapped) {
  EXPECT_EQ(Evaluate("var a = []; a.length = 5000000; a")->GetArrayLength(), 5000000);
  // 4294967295 is the longest array JavaScript allows; it is held at the largest int, where a
  // plain 32-bit wrap would give -1.
  EXPECT_EQ(Evaluate("var b = []; b.length = 4294967295; b")->GetArrayLength(), 2147483647);
  EXPECT_EQ(Evaluate("[]")->GetArrayLength(), 0);
}

}  // namespace
}  // namespace ostrel
