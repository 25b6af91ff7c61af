// Script values and contexts of a page, as the web process sees them.
// Everything here runs on the web process's main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/values.h"

namespace ostrel {

class Browser;
class Frame;
class ScriptContext;
class ScriptValue;
using ScriptValuePtr = std::shared_ptr<ScriptValue>;
using ScriptValueList = std::vector<ScriptValuePtr>;
using ScriptContextPtr = std::shared_ptr<ScriptContext>;

class ScriptValue {
 public:
  virtual ~ScriptValue() = default;

  virtual bool IsUndefined() const = 0;
  virtual bool IsNull() const = 0;
  virtual bool IsBool() const = 0;
  // A number that is finite, integral, not -0 and within 32-bit signed range.
  virtual bool IsInt() const = 0;
  // Any number.
  virtual bool IsDouble() const = 0;
  virtual bool IsString() const = 0;
  virtual bool IsArray() const = 0;
  virtual bool IsFunction() const = 0;
  virtual bool IsObject() const = 0;

  // True only for the boolean true.
  virtual bool GetBoolValue() const = 0;
  virtual std::int32_t GetIntValue() const = 0;
  virtual double GetDoubleValue() const = 0;
  // UTF-8; keeps U+0000 and characters outside the Basic Multilingual Plane.
  virtual std::string GetStringValue() const = 0;
  // The same as a list entry; an engine may hand over its own UTF-8 bytes
  // of a large string rather than copy them.
  virtual Value GetStringEntry() const { return Value::String(GetStringValue()); }

  // What tells one object from another: the same for every value that
  // refers to the same object while those values live, different for
  // different objects; null when the engine cannot tell.
  virtual const void* Identity() const { return nullptr; }

  virtual int GetArrayLength() const = 0;
  virtual ScriptValuePtr GetValue(int index) const = 0;
  virtual ScriptValuePtr GetValue(const std::string& key) const = 0;
  virtual bool HasValue(const std::string& key) const = 0;
  virtual bool SetValue(int index, const ScriptValuePtr& value) = 0;
  virtual bool SetValue(const std::string& key, const ScriptValuePtr& value) = 0;

  // Calls a function value. Answers null when the call threw; an exception
  // is swallowed, never reported.
  virtual ScriptValuePtr ExecuteFunction(const ScriptValuePtr& receiver,
                                         const ScriptValueList& arguments) = 0;
};

// The contexts entered on the thread that runs script, innermost last. The
// web module's extension host owns the one of the web process, for the
// process's lifetime; main thread only.
class ScriptContextStack {
 public:
  // The context that is running script now, or that was entered last; null
  // when none is entered.
  ScriptContextPtr Current() const { return entered_.empty() ? nullptr : entered_.back(); }
  void Push(ScriptContextPtr context) { entered_.push_back(std::move(context)); }
  // Takes out the innermost entry of `context`; false when it is not entered.
  bool Pop(const ScriptContext& context);

 private:
  std::vector<ScriptContextPtr> entered_;
};

// The global scope of one document in one frame. A frame gets a new context
// each time its document is replaced.
class ScriptContext : public std::enable_shared_from_this<ScriptContext> {
 public:
  // Entering pushes onto `stack`; a context without one cannot be entered.
  explicit ScriptContext(ScriptContextStack* stack) : stack_(stack) {}
  virtual ~ScriptContext() = default;

  virtual std::shared_ptr<Browser> GetBrowser() const = 0;
  virtual ScriptValuePtr GetGlobal() = 0;
  virtual bool IsSame(const ScriptContext& other) const = 0;
  virtual bool IsValid() const = 0;

  // Entering makes this the current context of its stack until the
  // matching Exit; false without a stack.
  bool Enter();
  bool Exit();

  virtual ScriptValuePtr CreateUndefined() = 0;
  virtual ScriptValuePtr CreateNull() = 0;
  virtual ScriptValuePtr CreateBool(bool value) = 0;
  virtual ScriptValuePtr CreateInt(std::int32_t value) = 0;
  virtual ScriptValuePtr CreateDouble(double value) = 0;
  virtual ScriptValuePtr CreateString(std::string_view utf8) = 0;
  // A string of one character per byte, U+0000 to U+00FF.
  virtual ScriptValuePtr CreateLatin1String(std::string_view bytes);
  virtual ScriptValuePtr CreateArray(int length) = 0;
  virtual ScriptValuePtr CreateObject() = 0;

 private:
  ScriptContextStack* stack_;
};

// Enters a context for the length of a scope; the platform uses it while it
// runs script on a context's behalf.
class ScriptContextScope {
 public:
  explicit ScriptContextScope(ScriptContextPtr context) : context_(std::move(context)) {
    context_->Enter();
  }
  ~ScriptContextScope() { context_->Exit(); }
  ScriptContextScope(const ScriptContextScope&) = delete;
  ScriptContextScope& operator=(const ScriptContextScope&) = delete;

 private:
  ScriptContextPtr context_;
};

// Receives the calls of an extension's native functions.
class ScriptHandler {
 public:
  virtual ~ScriptHandler() = default;
  // Answers false when the call was not handled; `retval` stays null when the
  // call gives no value.
  virtual bool Execute(const std::string& name, const ScriptValuePtr& object,
                       const ScriptValueList& arguments, ScriptValuePtr& retval,
                       std::string& exception) = 0;
};

// The script engine of the web process as the application reaches it. The
// web module's extension host implements it; the UI process has none.
class ScriptEngine {
 public:
  virtual ~ScriptEngine() = default;
  // Installs an extension script: each declaration "native function Name();"
  // in `source` is bound to `handler` under that name, and the script is
  // evaluated in the global scope of every new context before the page's
  // own scripts.
  virtual bool RegisterExtension(const std::string& name, const std::string& source,
                                 std::shared_ptr<ScriptHandler> handler) = 0;
  // The context that is running script now, or that was entered last.
  virtual ScriptContextPtr CurrentContext() const = 0;
};

}  // namespace ostrel
