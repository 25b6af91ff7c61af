// An in-memory script engine: values, objects, arrays, functions and
// contexts, enough to drive the bridge's logic without a web process.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/browser.h"
#include "platform/engine/cookies.h"
#include "platform/engine/script.h"

namespace ostrel::fakes {

// One class covers all kinds, so any getter can be called on any value. Fields the kind does not
// use keep their defaults: GetDoubleValue gives 0 on a string.
class FakeScriptValue : public ScriptValue {
 public:
  enum class Kind { Undefined, Null, Bool, Number, String, Array, Object, Function };
  using Body = std::function<ScriptValuePtr(const ScriptValueList&)>;

  explicit FakeScriptValue(Kind kind) : kind_(kind) {}
  static std::shared_ptr<FakeScriptValue> Undefined() { return std::make_shared<FakeScriptValue>(Kind::Undefined); }
  static std::shared_ptr<FakeScriptValue> Null() { return std::make_shared<FakeScriptValue>(Kind::Null); }
  static std::shared_ptr<FakeScriptValue> Bool(bool v);
  static std::shared_ptr<FakeScriptValue> Number(double v);
  static std::shared_ptr<FakeScriptValue> String(std::string v);
  static std::shared_ptr<FakeScriptValue> Array(std::vector<ScriptValuePtr> elements);
  static std::shared_ptr<FakeScriptValue> Object();
  // A function whose calls are recorded; `body` gives the result.
  static std::shared_ptr<FakeScriptValue> Function(Body body = nullptr);

  Kind GetKind() const { return kind_; }
  const std::vector<ScriptValueList>& Calls() const { return calls_; }

  bool IsUndefined() const override { return kind_ == Kind::Undefined; }
  bool IsNull() const override { return kind_ == Kind::Null; }
  bool IsBool() const override { return kind_ == Kind::Bool; }
  bool IsInt() const override;
  // True for whole numbers too: Number(3) answers yes to both IsInt and IsDouble, so code that
  // treats integers apart has to ask IsInt first.
  bool IsDouble() const override { return kind_ == Kind::Number; }
  bool IsString() const override { return kind_ == Kind::String; }
  bool IsArray() const override { return kind_ == Kind::Array; }
  bool IsFunction() const override { return kind_ == Kind::Function; }
  // Arrays and functions count as objects, so they also take named properties and have an
  // identity.
  bool IsObject() const override { return kind_ == Kind::Object || kind_ == Kind::Array || kind_ == Kind::Function; }
  bool GetBoolValue() const override { return kind_ == Kind::Bool && bool_; }
  // Drops the fraction, so 2.7 gives 2. Check IsInt first: converting a double outside the 32-bit
  // range is undefined.
  std::int32_t GetIntValue() const override { return static_cast<std::int32_t>(number_); }
  double GetDoubleValue() const override { return number_; }
  std::string GetStringValue() const override { return string_; }
  // The address serves as identity: two pointers to one object match, two objects with equal
  // content do not. Primitives answer null.
  const void* Identity() const override { return IsObject() ? this : nullptr; }
  int GetArrayLength() const override {
    // GetValue by index adds to the same counter, even when out of range; reading named properties
    // does not.
    ++reads_;
    return static_cast<int>(elements_.size());
  }
  // How often the value's length or elements were read.
  std::size_t Reads() const { return reads_; }
  ScriptValuePtr GetValue(int index) const override;
  ScriptValuePtr GetValue(const std::string& key) const override;
  // Tells an absent property from one that holds undefined, which GetValue cannot do.
  bool HasValue(const std::string& key) const override { return IsObject() && properties_.count(key) != 0; }
  bool SetValue(int index, const ScriptValuePtr& value) override;
  // Works on arrays too, but properties and elements are stored apart: setting "0" leaves element
  // 0 as it was.
  bool SetValue(const std::string& key, const ScriptValuePtr& value) override;
  // The receiver is ignored, and Calls does not show it.
  ScriptValuePtr ExecuteFunction(const ScriptValuePtr& receiver, const ScriptValueList& arguments) override;

  const std::map<std::string, ScriptValuePtr>& Properties() const { return properties_; }

 private:
  Kind kind_;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<ScriptValuePtr> elements_;
  // Sorted by key, so walking Properties does not follow the order of insertion.
  std::map<std::string, ScriptValuePtr> properties_;
  Body body_;
  std::vector<ScriptValueList> calls_;
  // Mutable because const getters count their reads.
  mutable std::size_t reads_ = 0;
};

std::shared_ptr<FakeScriptValue> AsFake(const ScriptValuePtr& value);

class FakeScriptContext : public ScriptContext {
 public:
  // Entering pushes onto `stack`; without one the context cannot be entered.
  explicit FakeScriptContext(std::weak_ptr<Browser> browser = {}, ScriptContextStack* stack = nullptr)
      : ScriptContext(stack), browser_(std::move(browser)), global_(FakeScriptValue::Object()) {}

  // The object GetGlobal answers, with the fake's type, so a test can look at its properties.
  std::shared_ptr<FakeScriptValue> Global() const { return global_; }
  void SetBrowser(std::weak_ptr<Browser> browser) { browser_ = std::move(browser); }

  std::shared_ptr<Browser> GetBrowser() const override { return browser_.lock(); }
  ScriptValuePtr GetGlobal() override { return global_; }
  // Compares addresses: two contexts of one browser are still different.
  bool IsSame(const ScriptContext& other) const override { return &other == this; }
  bool IsValid() const override { return true; }
  ScriptValuePtr CreateUndefined() override { return FakeScriptValue::Undefined(); }
  ScriptValuePtr CreateNull() override { return FakeScriptValue::Null(); }
  ScriptValuePtr CreateBool(bool v) override { return FakeScriptValue::Bool(v); }
  // Stored as a double, which holds every 32-bit integer exactly, so the value still answers yes
  // to IsInt.
  ScriptValuePtr CreateInt(std::int32_t v) override { return FakeScriptValue::Number(v); }
  ScriptValuePtr CreateDouble(double v) override { return FakeScriptValue::Number(v); }
  ScriptValuePtr CreateString(std::string_view v) override {
    // Counts bytes, and the limit itself passes: with 10, ten bytes succeed and eleven throw. The
    // default is the largest size_t, which no string exceeds.
    if (v.size() > mostStringBytes) throw std::bad_alloc();
    return FakeScriptValue::String(std::string(v));
  }
  // Strings longer than this find no memory, as a large one may not.
  std::size_t mostStringBytes = static_cast<std::size_t>(-1);
  ScriptValuePtr CreateArray(int length) override;
  ScriptValuePtr CreateObject() override { return FakeScriptValue::Object(); }

 private:
  // Weak because a browser can own this context through mainContext; a strong pointer back would
  // keep both alive. GetBrowser answers null once the browser is gone.
  std::weak_ptr<Browser> browser_;
  std::shared_ptr<FakeScriptValue> global_;
};

// A browser that records what it sends; its main frame answers `context`.
class FakeBrowser : public Browser, public std::enable_shared_from_this<FakeBrowser> {
 public:
  explicit FakeBrowser(int id = 1) : id_(id) {}
  int GetIdentifier() const override { return id_; }
  std::shared_ptr<Frame> GetMainFrame() override;
  // Succeeds for any target; the target is stored beside the message so a test can check it.
  bool SendProcessMessage(ProcessId target, ProcessMessagePtr message) override {
    sent.push_back({target, std::move(message)});
    return true;
  }

  // May be null, and then the main frame's context is null too.
  std::shared_ptr<ScriptContext> mainContext;
  std::vector<std::pair<ProcessId, ProcessMessagePtr>> sent;

 private:
  int id_;
};

// What the layer's extension registration received.
struct RegisteredExtensionRecord {
  std::string name;
  std::string source;
  std::shared_ptr<ScriptHandler> handler;
};

// A script engine that records the extensions registered with it; contexts
// made on `contexts` become current when entered.
class FakeScriptEngine : public ScriptEngine {
 public:
  bool RegisterExtension(const std::string& name, const std::string& source,
                         std::shared_ptr<ScriptHandler> handler) override {
    // Names are not compared, so registering one twice leaves two records, in call order.
    registered.push_back({name, source, std::move(handler)});
    return true;
  }
  ScriptContextPtr CurrentContext() const override { return contexts.Current(); }

  std::vector<RegisteredExtensionRecord> registered;
  // Pass its address to a FakeScriptContext; entering one made without it does not change
  // CurrentContext.
  ScriptContextStack contexts;
};

// A cookie store that records the scheme lists it is given.
class FakeCookieStore : public CookieStore {
 public:
  bool SetCookieSupportedSchemes(const std::vector<std::string>& schemes) override {
    // One entry for each call, so repeated calls with the same list can be counted.
    calls.push_back(schemes);
    return true;
  }
  std::vector<std::vector<std::string>> calls;
};

}  // namespace ostrel::fakes
