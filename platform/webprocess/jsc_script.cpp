#include "jsc_script.h"

#include <cmath>
#include <limits>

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

std::string JscScriptValue::GetStringValue() const {
  GBytes* bytes = jsc_value_to_string_as_bytes(value_);
  if (bytes == nullptr) return {};
  gsize size = 0;
  const void* data = g_bytes_get_data(bytes, &size);
  std::string out(static_cast<const char*>(data), size);
  g_bytes_unref(bytes);
  return out;
}

int JscScriptValue::GetArrayLength() const {
  if (!jsc_value_is_object(value_)) return 0;
  JSCValue* length = jsc_value_object_get_property(value_, "length");
  const int out = jsc_value_to_int32(length);
  g_object_unref(length);
  return out;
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
      generation_(generation) {}

JscScriptContext::~JscScriptContext() { g_object_unref(context_); }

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

ScriptValuePtr JscScriptContext::CreateString(const std::string& utf8) {
  GBytes* bytes = g_bytes_new(utf8.data(), utf8.size());
  JSCValue* value = jsc_value_new_string_from_bytes(context_, bytes);
  g_bytes_unref(bytes);
  return AdoptJscValue(value);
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
