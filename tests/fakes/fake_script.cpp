/*
 * Builds script values whose kind is set at creation and whose content sits in the field for that
 * kind. Reading a missing element or property gives Undefined, and a write answers false when the
 * kind does not allow it. A function records its arguments and then runs its body. The browser
 * makes a new frame over its mainContext at each request.
 */
#include "fake_script.h"

#include <cmath>
#include <limits>

namespace ostrel {
namespace fakes {

// Null for a null value or one of another class.
std::shared_ptr<FakeScriptValue> AsFake(const ScriptValuePtr& value) {
  return std::dynamic_pointer_cast<FakeScriptValue>(value);
}

std::shared_ptr<FakeScriptValue> FakeScriptValue::Bool(bool v) {
  auto value = std::make_shared<FakeScriptValue>(Kind::Bool);
  value->bool_ = v;
  return value;
}

std::shared_ptr<FakeScriptValue> FakeScriptValue::Number(double v) {
  auto value = std::make_shared<FakeScriptValue>(Kind::Number);
  value->number_ = v;
  return value;
}

std::shared_ptr<FakeScriptValue> FakeScriptValue::String(std::string v) {
  auto value = std::make_shared<FakeScriptValue>(Kind::String);
  value->string_ = std::move(v);
  return value;
}

std::shared_ptr<FakeScriptValue> FakeScriptValue::Array(std::vector<ScriptValuePtr> elements) {
  auto value = std::make_shared<FakeScriptValue>(Kind::Array);
  value->elements_ = std::move(elements);
  return value;
}

std::shared_ptr<FakeScriptValue> FakeScriptValue::Object() { return std::make_shared<FakeScriptValue>(Kind::Object); }

std::shared_ptr<FakeScriptValue> FakeScriptValue::Function(Body body) {
  auto value = std::make_shared<FakeScriptValue>(Kind::Function);
  value->body_ = std::move(body);
  return value;
}

// Accepts whole numbers in the 32-bit range. Negative zero is left out because an int would lose
// its sign: 3.0 passes, while 3.5, 2147483648 and -0.0 do not.
bool FakeScriptValue::IsInt() const {
  if (kind_ != Kind::Number || !std::isfinite(number_) || std::trunc(number_) != number_) return false;
  if (number_ == 0 && std::signbit(number_)) return false;
  return number_ >= std::numeric_limits<std::int32_t>::min() && number_ <= std::numeric_limits<std::int32_t>::max();
}

ScriptValuePtr FakeScriptValue::GetValue(int index) const {
  ++reads_;
  if (index < 0 || index >= static_cast<int>(elements_.size())) return Undefined();
  // Slots never filled hold null pointers and are read as Undefined.
  return elements_[static_cast<std::size_t>(index)] ? elements_[static_cast<std::size_t>(index)] : Undefined();
}

ScriptValuePtr FakeScriptValue::GetValue(const std::string& key) const {
  auto it = properties_.find(key);
  return it != properties_.end() ? it->second : Undefined();
}

bool FakeScriptValue::SetValue(int index, const ScriptValuePtr& value) {
  if (kind_ != Kind::Array || index < 0) return false;
  // Writing index 5 of a two-element array grows it to six and leaves 2 to 4 unfilled.
  if (index >= static_cast<int>(elements_.size())) elements_.resize(static_cast<std::size_t>(index) + 1);
  elements_[static_cast<std::size_t>(index)] = value;
  return true;
}

bool FakeScriptValue::SetValue(const std::string& key, const ScriptValuePtr& value) {
  if (!IsObject()) return false;
  properties_[key] = value;
  return true;
}

ScriptValuePtr FakeScriptValue::ExecuteFunction(const ScriptValuePtr&, const ScriptValueList& arguments) {
  // A null result means the value cannot be called; a function without a body gives Undefined
  // instead.
  if (kind_ != Kind::Function) return nullptr;
  // Recorded first, so the call counts even if the body throws.
  calls_.push_back(arguments);
  return body_ ? body_(arguments) : Undefined();
}

ScriptValuePtr FakeScriptContext::CreateArray(int length) {
  // A negative length gives an empty array.
  return FakeScriptValue::Array(std::vector<ScriptValuePtr>(static_cast<std::size_t>(std::max(length, 0))));
}

namespace {
class FakeFrame : public Frame {
 public:
  explicit FakeFrame(std::shared_ptr<ScriptContext> context) : context_(std::move(context)) {}
  bool IsMain() const override { return true; }
  std::string GetURL() const override { return "file:///fake/index.html"; }
  ScriptContextPtr GetV8Context() override { return context_; }

 private:
  std::shared_ptr<ScriptContext> context_;
};
}  // namespace

// A frame keeps the context it was made with; a later change of mainContext shows only in new
// frames.
std::shared_ptr<Frame> FakeBrowser::GetMainFrame() { return std::make_shared<FakeFrame>(mainContext); }

}  // namespace fakes
}  // namespace ostrel
