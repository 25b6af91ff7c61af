#include "jsc_script.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/engine/latin1_text.h"

namespace ostrel {

ScriptValuePtr AdoptJscValue(JSCValue* value) {
  if (value == nullptr) return nullptr;
  auto wrapped = std::make_shared<JscScriptValue>(value);
  g_object_unref(value);
  return wrapped;
}

namespace {

JSCValue* Unwrap(const ScriptValuePtr& value) {
  auto* jsc = dynamic_cast<JscScriptValue*>(value.get());
  return jsc != nullptr ? jsc->Get() : nullptr;
}

// Clears a pending exception; answers whether there was one.
bool ClearException(JSCContext* context) {
  if (jsc_context_get_exception(context) == nullptr) return false;
  jsc_context_clear_exception(context);
  return true;
}

constexpr char kWellFormedKey[] = "ostrel-well-formed";

// Made when a document's context is new, before the page's own scripts run,
// so that the page cannot change what it calls.
constexpr char kWellFormedSource[] =
    "(function () {\n"
    "  const apply = Reflect.apply, toWellFormed = String.prototype.toWellFormed;\n"
    "  return function (text) { return apply(toWellFormed, text, []); };\n"
    "})()";

JSCValue* WellFormedFunction(JSCContext* context) {
  auto* function = static_cast<JSCValue*>(g_object_get_data(G_OBJECT(context), kWellFormedKey));
  if (function != nullptr) return function;
  function = jsc_context_evaluate(context, kWellFormedSource, -1);
  if (ClearException(context) || function == nullptr || !jsc_value_is_function(function)) {
    if (function != nullptr) g_object_unref(function);
    return nullptr;
  }
  g_object_set_data_full(G_OBJECT(context), kWellFormedKey, function, g_object_unref);
  return function;
}

constexpr char kLatin1Key[] = "ostrel-latin1";

// The engine makes strings from UTF-8 only, and one with a character above
// U+007F as 16-bit units, through a 16-bit buffer of its own. The page's
// atob makes a string of one 8-bit unit per byte from base64 text, which is
// ASCII and so made 8-bit at the engine's fastest: for text beyond ASCII
// that is half the memory and the quickest public route (measured in
// docs/architecture.md). Captured with the context, before the page's
// scripts run; undefined where the global object has no atob.
constexpr char kLatin1Source[] =
    "(function () {\n"
    "  const apply = Reflect.apply, global = globalThis, atob = global.atob;\n"
    "  if (typeof atob !== 'function') return undefined;\n"
    "  return function (base64) { return apply(atob, global, [base64]); };\n"
    "})()";

// Below this the UTF-8 route costs less than a call into the page's scope.
constexpr std::size_t kLatin1ByAtobMinimum = 4096;

JSCValue* Latin1Function(JSCContext* context) {
  auto* function = static_cast<JSCValue*>(g_object_get_data(G_OBJECT(context), kLatin1Key));
  if (function != nullptr) return jsc_value_is_function(function) ? function : nullptr;
  function = jsc_context_evaluate(context, kLatin1Source, -1);
  if (ClearException(context) || function == nullptr) {
    if (function != nullptr) g_object_unref(function);
    return nullptr;
  }
  // Kept also when it is undefined, so that the page cannot supply one later.
  g_object_set_data_full(G_OBJECT(context), kLatin1Key, function, g_object_unref);
  return jsc_value_is_function(function) ? function : nullptr;
}

// Standard base64 with padding, two characters at a time from a table of
// every 12-bit value.
// `out` has room for (size + 2) / 3 * 4 characters.
void Base64Encode(std::string_view bytes, char* out) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  static const auto* const kPairs = [] {
    auto* pairs = new std::uint16_t[4096];
    for (unsigned i = 0; i < 4096; ++i) {
      const char two[2] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
      std::memcpy(&pairs[i], two, 2);
    }
    return pairs;
  }();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, out += 4) {
    const std::uint32_t triple = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
    std::memcpy(out, &kPairs[triple >> 12], 2);
    std::memcpy(out + 2, &kPairs[triple & 4095], 2);
  }
  if (const std::size_t left = bytes.size() - i; left > 0) {
    const std::uint32_t triple = (std::uint32_t{in[i]} << 16) | (left == 2 ? std::uint32_t{in[i + 1]} << 8 : 0);
    out[0] = kAlphabet[triple >> 18];
    out[1] = kAlphabet[(triple >> 12) & 63];
    out[2] = left == 2 ? kAlphabet[(triple >> 6) & 63] : '=';
    out[3] = '=';
  }
}

}  // namespace

JscScriptValue::JscScriptValue(JSCValue* value) : value_(JSC_VALUE(g_object_ref(value))) {}
JscScriptValue::~JscScriptValue() { g_object_unref(value_); }

bool JscScriptValue::IsInt() const {
  if (!jsc_value_is_number(value_)) return false;
  const double number = jsc_value_to_double(value_);
  if (!std::isfinite(number) || std::trunc(number) != number) return false;
  if (number == 0 && std::signbit(number)) return false;
  return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

// JavaScriptCore's UTF-8 conversion stops at a lone surrogate; the string
// is first made well formed, each lone surrogate becoming U+FFFD as
// TextEncoder does. Null for a value that gives no bytes.
GBytes* JscScriptValue::Utf8Bytes() const {
  JSCValue* text = value_;
  JSCValue* wellFormed = nullptr;
  if (jsc_value_is_string(value_)) {
    JSCContext* context = jsc_value_get_context(value_);
    if (JSCValue* function = WellFormedFunction(context)) {
      wellFormed = jsc_value_function_call(function, JSC_TYPE_VALUE, value_, G_TYPE_NONE);
      if (ClearException(context) || wellFormed == nullptr || !jsc_value_is_string(wellFormed)) {
        if (wellFormed != nullptr) g_object_unref(wellFormed);
        wellFormed = nullptr;
      } else {
        text = wellFormed;
      }
    }
  }
  GBytes* bytes = jsc_value_to_string_as_bytes(text);
  if (wellFormed != nullptr) g_object_unref(wellFormed);
  return bytes;
}

std::string JscScriptValue::GetStringValue() const {
  GBytes* bytes = Utf8Bytes();
  if (bytes == nullptr) return {};
  gsize size = 0;
  const void* data = g_bytes_get_data(bytes, &size);
  std::string out(static_cast<const char*>(data), size);
  g_bytes_unref(bytes);
  return out;
}

// The engine's bytes of a large string are kept, not copied.
Value JscScriptValue::GetStringEntry() const {
  GBytes* bytes = Utf8Bytes();
  if (bytes == nullptr) return Value::String({});
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  if (size < kSharedStringBytes) {
    Value entry = Value::String(std::string(data, size));
    g_bytes_unref(bytes);
    return entry;
  }
  std::shared_ptr<const void> owner(bytes, [](const void* held) {
    g_bytes_unref(static_cast<GBytes*>(const_cast<void*>(held)));
  });
  return Value::SharedString({data, size}, std::move(owner));
}

// A length beyond int's range is answered as the largest int, never
// wrapped, so that limits on it still hold.
int JscScriptValue::GetArrayLength() const {
  if (!jsc_value_is_object(value_)) return 0;
  JSCValue* length = jsc_value_object_get_property(value_, "length");
  const double number = jsc_value_to_double(length);
  g_object_unref(length);
  if (!(number > 0)) return 0;
  if (number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(number);
}

ScriptValuePtr JscScriptValue::GetValue(int index) const {
  if (!jsc_value_is_object(value_) || index < 0) return nullptr;
  return AdoptJscValue(jsc_value_object_get_property_at_index(value_, static_cast<guint>(index)));
}

ScriptValuePtr JscScriptValue::GetValue(const std::string& key) const {
  if (!jsc_value_is_object(value_)) return nullptr;
  return AdoptJscValue(jsc_value_object_get_property(value_, key.c_str()));
}

bool JscScriptValue::HasValue(const std::string& key) const {
  return jsc_value_is_object(value_) && jsc_value_object_has_property(value_, key.c_str());
}

bool JscScriptValue::SetValue(int index, const ScriptValuePtr& value) {
  JSCValue* raw = Unwrap(value);
  if (raw == nullptr || !jsc_value_is_object(value_) || index < 0) return false;
  jsc_value_object_set_property_at_index(value_, static_cast<guint>(index), raw);
  return true;
}

bool JscScriptValue::SetValue(const std::string& key, const ScriptValuePtr& value) {
  JSCValue* raw = Unwrap(value);
  if (raw == nullptr || !jsc_value_is_object(value_)) return false;
  jsc_value_object_set_property(value_, key.c_str(), raw);
  return true;
}

ScriptValuePtr JscScriptValue::ExecuteFunction(const ScriptValuePtr& receiver, const ScriptValueList& arguments) {
  (void)receiver;  // JavaScriptCore calls with the global object as receiver.
  if (!jsc_value_is_function(value_)) return nullptr;
  std::vector<JSCValue*> raw;
  raw.reserve(arguments.size());
  JSCContext* context = jsc_value_get_context(value_);
  for (const ScriptValuePtr& argument : arguments) {
    JSCValue* unwrapped = Unwrap(argument);
    raw.push_back(unwrapped != nullptr ? unwrapped : jsc_value_new_null(context));
  }
  JSCValue* result = jsc_value_function_callv(value_, static_cast<guint>(raw.size()), raw.data());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (Unwrap(arguments[i]) == nullptr) g_object_unref(raw[i]);
  }
  if (ClearException(context)) {
    if (result != nullptr) g_object_unref(result);
    return nullptr;
  }
  return AdoptJscValue(result);
}

JscScriptContext::JscScriptContext(JSCContext* context, std::weak_ptr<Browser> browser, std::uint64_t frameId,
                                   std::uint64_t generation, ScriptContextStack& stack)
    : ScriptContext(&stack),
      context_(JSC_CONTEXT(g_object_ref(context))),
      browser_(std::move(browser)),
      frameId_(frameId),
      generation_(generation) {
  WellFormedFunction(context_);
  Latin1Function(context_);
}

JscScriptContext::~JscScriptContext() {
  g_object_set_data(G_OBJECT(context_), kWellFormedKey, nullptr);
  g_object_set_data(G_OBJECT(context_), kLatin1Key, nullptr);
  g_object_unref(context_);
}

ScriptValuePtr JscScriptContext::GetGlobal() { return AdoptJscValue(jsc_context_get_global_object(context_)); }

bool JscScriptContext::IsSame(const ScriptContext& other) const {
  const auto* jsc = dynamic_cast<const JscScriptContext*>(&other);
  return jsc != nullptr && jsc->frameId_ == frameId_ && jsc->generation_ == generation_;
}

ScriptValuePtr JscScriptContext::CreateUndefined() { return AdoptJscValue(jsc_value_new_undefined(context_)); }
ScriptValuePtr JscScriptContext::CreateNull() { return AdoptJscValue(jsc_value_new_null(context_)); }
ScriptValuePtr JscScriptContext::CreateBool(bool value) { return AdoptJscValue(jsc_value_new_boolean(context_, value)); }
ScriptValuePtr JscScriptContext::CreateInt(std::int32_t value) { return AdoptJscValue(jsc_value_new_number(context_, value)); }
ScriptValuePtr JscScriptContext::CreateDouble(double value) { return AdoptJscValue(jsc_value_new_number(context_, value)); }

// JavaScriptCore makes its own string of the bytes at once and keeps no
// reference to them, so they are lent, not copied.
ScriptValuePtr JscScriptContext::CreateString(std::string_view utf8) {
  GBytes* bytes = g_bytes_new_static(utf8.data(), utf8.size());
  JSCValue* value = jsc_value_new_string_from_bytes(context_, bytes);
  g_bytes_unref(bytes);
  return AdoptJscValue(value);
}

ScriptValuePtr JscScriptContext::CreateLatin1String(std::string_view bytes) {
  if (AsciiRun(bytes, 0) == bytes.size()) return CreateString(bytes);
  JSCValue* function = bytes.size() >= kLatin1ByAtobMinimum ? Latin1Function(context_) : nullptr;
  if (function == nullptr) return ScriptContext::CreateLatin1String(bytes);
  JSCValue* made = nullptr;
  {
    // Not cleared first: every character is written.
    const std::size_t length = (bytes.size() + 2) / 3 * 4;
    const std::unique_ptr<char[]> base64(new char[length]);
    Base64Encode(bytes, base64.get());
    GBytes* text = g_bytes_new_static(base64.get(), length);
    JSCValue* argument = jsc_value_new_string_from_bytes(context_, text);
    g_bytes_unref(text);
    made = jsc_value_function_call(function, JSC_TYPE_VALUE, argument, G_TYPE_NONE);
    g_object_unref(argument);
  }
  if (ClearException(context_) || made == nullptr || !jsc_value_is_string(made)) {
    if (made != nullptr) g_object_unref(made);
    return ScriptContext::CreateLatin1String(bytes);
  }
  return AdoptJscValue(made);
}

ScriptValuePtr JscScriptContext::CreateArray(int length) {
  JSCValue* array = jsc_value_new_array(context_, G_TYPE_NONE);
  if (length > 0) {
    JSCValue* size = jsc_value_new_number(context_, length);
    jsc_value_object_set_property(array, "length", size);
    g_object_unref(size);
  }
  return AdoptJscValue(array);
}

ScriptValuePtr JscScriptContext::CreateObject() { return AdoptJscValue(jsc_value_new_object(context_, nullptr, nullptr)); }

}  // namespace ostrel
