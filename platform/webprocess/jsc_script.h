// Script values and contexts over JavaScriptCore's GLib API.
#pragma once

#include <jsc/jsc.h>

#include <cstdint>
#include <memory>

#include "platform/engine/browser.h"
#include "platform/engine/script.h"

namespace ostrel {

class JscScriptValue : public ScriptValue {
 public:
  // Takes a reference of its own.
  explicit JscScriptValue(JSCValue* value);
  ~JscScriptValue() override;
  JscScriptValue(const JscScriptValue&) = delete;
  JscScriptValue& operator=(const JscScriptValue&) = delete;

  JSCValue* Get() const { return value_; }

  bool IsUndefined() const override { return jsc_value_is_undefined(value_); }
  bool IsNull() const override { return jsc_value_is_null(value_); }
  bool IsBool() const override { return jsc_value_is_boolean(value_); }
  bool IsInt() const override;
  bool IsDouble() const override { return jsc_value_is_number(value_); }
  bool IsString() const override { return jsc_value_is_string(value_); }
  bool IsArray() const override { return jsc_value_is_array(value_); }
  bool IsFunction() const override { return jsc_value_is_function(value_); }
  bool IsObject() const override { return jsc_value_is_object(value_); }

  bool GetBoolValue() const override { return IsBool() && jsc_value_to_boolean(value_); }
  std::int32_t GetIntValue() const override { return jsc_value_to_int32(value_); }
  double GetDoubleValue() const override { return jsc_value_to_double(value_); }
  std::string GetStringValue() const override;
  Value GetStringEntry() const override;

  // JavaScriptCore keeps one wrapper per object of a context while any
  // reference to it lives.
  const void* Identity() const override { return jsc_value_is_object(value_) ? value_ : nullptr; }
  int GetArrayLength() const override;
  ScriptValuePtr GetValue(int index) const override;
  ScriptValuePtr GetValue(const std::string& key) const override;
  bool HasValue(const std::string& key) const override;
  bool SetValue(int index, const ScriptValuePtr& value) override;
  bool SetValue(const std::string& key, const ScriptValuePtr& value) override;
  ScriptValuePtr ExecuteFunction(const ScriptValuePtr& receiver, const ScriptValueList& arguments) override;

 private:
  GBytes* Utf8Bytes() const;

  JSCValue* value_;
};

// One document's global scope in one frame. `generation` tells apart the
// successive documents of a frame; a context is released when its frame
// gets a new one or its page goes away.
class JscScriptContext : public ScriptContext {
 public:
  JscScriptContext(JSCContext* context, std::weak_ptr<Browser> browser, std::uint64_t frameId, std::uint64_t generation,
                   ScriptContextStack& stack);
  ~JscScriptContext() override;
  JscScriptContext(const JscScriptContext&) = delete;
  JscScriptContext& operator=(const JscScriptContext&) = delete;

  JSCContext* Get() const { return context_; }
  std::uint64_t FrameId() const { return frameId_; }
  void Release() { released_ = true; }

  std::shared_ptr<Browser> GetBrowser() const override { return browser_.lock(); }
  ScriptValuePtr GetGlobal() override;
  bool IsSame(const ScriptContext& other) const override;
  bool IsValid() const override { return !released_; }

  ScriptValuePtr CreateUndefined() override;
  ScriptValuePtr CreateNull() override;
  ScriptValuePtr CreateBool(bool value) override;
  ScriptValuePtr CreateInt(std::int32_t value) override;
  ScriptValuePtr CreateDouble(double value) override;
  ScriptValuePtr CreateString(std::string_view utf8) override;
  ScriptValuePtr CreateLatin1String(std::string_view bytes) override;
  ScriptValuePtr CreateArray(int length) override;
  ScriptValuePtr CreateObject() override;

 private:
  JSCContext* context_;
  std::weak_ptr<Browser> browser_;
  std::uint64_t frameId_;
  std::uint64_t generation_;
  bool released_ = false;
};

// Wraps a value that the caller owns a reference of (transfer full).
ScriptValuePtr AdoptJscValue(JSCValue* value);

}  // namespace ostrel
