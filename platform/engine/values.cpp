/*
 * Stores one typed value in a variant and builds lists and dictionaries out of such values. The
 * factories start from a null value and replace its storage; nested lists and dictionaries sit
 * behind unique pointers, because these types contain each other, and copying a value clones them.
 * The typed getters of a list look the entry up with Get and then ask the value, so a missing
 * entry and one of another type both end in the same empty result. Only GetType tells those two
 * cases apart.
 */
#include "values.h"

#include <bit>

namespace ostrel {

Value::Value() : storage_(NullTag{}) {}
Value Value::Null() { return Value(); }

Value Value::Bool(bool v) {
  Value out;
  out.storage_ = v;
  return out;
}

Value Value::Int(std::int32_t v) {
  Value out;
  out.storage_ = v;
  return out;
}

Value Value::Double(double v) {
  Value out;
  out.storage_ = v;
  return out;
}

Value Value::String(std::string v) {
  Value out;
  out.storage_ = std::move(v);
  return out;
}

Value Value::SharedString(std::string_view text, std::shared_ptr<const void> owner) {
  Value out;
  // The view is stored as given, so `text` must point into memory that `owner` keeps alive and
  // unchanged.
  out.storage_ = SharedText{text, std::move(owner)};
  return out;
}

Value Value::Binary(BinaryData v) {
  Value out;
  out.storage_ = std::move(v);
  return out;
}

Value Value::Dictionary(DictionaryValue v) {
  Value out;
  out.storage_ = std::make_unique<DictionaryValue>(std::move(v));
  return out;
}

Value Value::List(ListValue v) {
  Value out;
  out.storage_ = std::make_unique<ListValue>(std::move(v));
  return out;
}

// The storage starts as null, and the assignment then does the deep copy.
Value::Value(const Value& other) { *this = other; }

// Unique pointers cannot be copied, so a held dictionary or list is cloned, which recurses through
// its entries. Every other alternative copies itself; for shared text that means the view and a
// further reference to its owner, not the bytes.
Value& Value::operator=(const Value& other) {
  if (this == &other) return *this;
  std::visit(
      [this](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::unique_ptr<DictionaryValue>>) {
          storage_ = std::make_unique<DictionaryValue>(*held);
        } else if constexpr (std::is_same_v<T, std::unique_ptr<ListValue>>) {
          storage_ = std::make_unique<ListValue>(*held);
        } else {
          storage_ = held;
        }
      },
      other.storage_);
  return *this;
}

// A moved-from list or dictionary keeps its type but holds a null pointer, which the getters and
// the copy would follow. Assign to such a value before reading it again.
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

ValueType Value::GetType() const {
  // Indexed by the position of the alternative in Storage, so both must change together. A list is
  // alternative 7 and gives List; shared text is alternative 8 and gives String, which hides from
  // callers how the bytes are held.
  static constexpr ValueType kByIndex[] = {ValueType::Null,   ValueType::Bool,   ValueType::Int,
                                           ValueType::Double, ValueType::String, ValueType::Binary,
                                           ValueType::Dictionary, ValueType::List, ValueType::String};
  return kByIndex[storage_.index()];
}

bool Value::GetBool() const {
  const bool* v = std::get_if<bool>(&storage_);
  return v != nullptr && *v;
}

std::int32_t Value::GetInt() const {
  const std::int32_t* v = std::get_if<std::int32_t>(&storage_);
  return v != nullptr ? *v : 0;
}

double Value::GetDouble() const {
  if (const double* v = std::get_if<double>(&storage_)) return *v;
  // An int widens, so Int(3) reads as 3.0 here. The reverse does not hold: GetInt on Double(3.0)
  // gives 0.
  if (const std::int32_t* v = std::get_if<std::int32_t>(&storage_)) return *v;
  return 0.0;
}

std::string Value::GetString() const { return std::string(GetStringRef()); }

BinaryData Value::GetBinary() const {
  const BinaryData* v = std::get_if<BinaryData>(&storage_);
  return v != nullptr ? *v : BinaryData();
}

DictionaryValue Value::GetDictionary() const {
  const auto* v = std::get_if<std::unique_ptr<DictionaryValue>>(&storage_);
  return v != nullptr ? **v : DictionaryValue();
}

ListValue Value::GetList() const {
  const auto* v = std::get_if<std::unique_ptr<ListValue>>(&storage_);
  return v != nullptr ? **v : ListValue();
}

namespace {
const BinaryData kEmptyBinary;
}  // namespace

// The view of an owned string lasts until this value is changed or destroyed; that of shared text
// lasts as long as its owner does.
std::string_view Value::GetStringRef() const {
  if (const std::string* v = std::get_if<std::string>(&storage_)) return *v;
  if (const SharedText* v = std::get_if<SharedText>(&storage_)) return v->text;
  return {};
}

const BinaryData& Value::GetBinaryRef() const {
  const BinaryData* v = std::get_if<BinaryData>(&storage_);
  return v != nullptr ? *v : kEmptyBinary;
}

const DictionaryValue& Value::GetDictionaryRef() const {
  // Static because the caller gets a reference, which must outlive this call when there is no
  // dictionary to refer to.
  static const DictionaryValue empty;
  const auto* v = std::get_if<std::unique_ptr<DictionaryValue>>(&storage_);
  return v != nullptr ? **v : empty;
}

const ListValue& Value::GetListRef() const {
  static const ListValue empty;
  const auto* v = std::get_if<std::unique_ptr<ListValue>>(&storage_);
  return v != nullptr ? **v : empty;
}

bool Value::operator==(const Value& other) const {
  // Comes before the index check: an owned and a shared string have different indices, 4 and 8,
  // yet are equal when their text is.
  if (GetType() == ValueType::String && other.GetType() == ValueType::String) {
    return GetStringRef() == other.GetStringRef();
  }
  // No numeric conversion takes place, so Int(1) and Double(1.0) differ.
  if (storage_.index() != other.storage_.index()) return false;
  switch (GetType()) {
    // Compares what the pointers lead to; comparing the storage itself would compare addresses,
    // and a copy would never equal its source.
    case ValueType::Dictionary: return GetDictionaryRef() == other.GetDictionaryRef();
    case ValueType::List: return GetListRef() == other.GetListRef();
    // The same bits are the same value: a NaN equals itself, and 0.0 and
    // -0.0 differ, as they do once written to the wire.
    case ValueType::Double:
      return std::bit_cast<std::uint64_t>(std::get<double>(storage_)) ==
             std::bit_cast<std::uint64_t>(std::get<double>(other.storage_));
    default: return storage_ == other.storage_;
  }
}

// Invalid means there is no such entry, whereas an entry that holds null gives Null.
ValueType ListValue::GetType(std::size_t index) const {
  return index < entries_.size() ? entries_[index].GetType() : ValueType::Invalid;
}

// The pointer goes stale once the list grows beyond its capacity or drops the entry.
const Value* ListValue::Get(std::size_t index) const {
  return index < entries_.size() ? &entries_[index] : nullptr;
}

bool ListValue::GetBool(std::size_t index) const {
  const Value* v = Get(index);
  return v != nullptr && v->GetBool();
}

std::int32_t ListValue::GetInt(std::size_t index) const {
  const Value* v = Get(index);
  return v != nullptr ? v->GetInt() : 0;
}

double ListValue::GetDouble(std::size_t index) const {
  const Value* v = Get(index);
  return v != nullptr ? v->GetDouble() : 0.0;
}

std::string ListValue::GetString(std::size_t index) const {
  const Value* v = Get(index);
  return v != nullptr ? v->GetString() : std::string();
}

BinaryData ListValue::GetBinary(std::size_t index) const {
  const Value* v = Get(index);
  return v != nullptr ? v->GetBinary() : BinaryData();
}

DictionaryValue ListValue::GetDictionary(std::size_t index) const {
  const Value* v = Get(index);
  return v != nullptr ? v->GetDictionary() : DictionaryValue();
}

ListValue ListValue::GetList(std::size_t index) const {
  const Value* v = Get(index);
  return v != nullptr ? v->GetList() : ListValue();
}

std::string_view ListValue::GetStringRef(std::size_t index) const {
  const Value* v = Get(index);
  return v != nullptr ? v->GetStringRef() : std::string_view();
}

const ListValue& ListValue::GetListRef(std::size_t index) const {
  static const ListValue empty;
  const Value* v = Get(index);
  return v != nullptr ? v->GetListRef() : empty;
}

void ListValue::Set(std::size_t index, Value value) {
  // New entries are default-constructed, hence null. Setting index 5 in a list of 2 makes its size
  // 6, with nulls at 2, 3 and 4.
  if (index >= entries_.size()) entries_.resize(index + 1);
  entries_[index] = std::move(value);
}

// Defined here because DictionaryValue is still incomplete where the header declares ListValue.
void ListValue::SetDictionary(std::size_t index, DictionaryValue v) {
  Set(index, Value::Dictionary(std::move(v)));
}

void ListValue::SetList(std::size_t index, ListValue v) { Set(index, Value::List(std::move(v))); }

std::vector<std::string> DictionaryValue::GetKeys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

ValueType DictionaryValue::GetType(const std::string& key) const {
  const Value* v = Get(key);
  return v != nullptr ? v->GetType() : ValueType::Invalid;
}

// Uses find, since operator[] would insert a null entry for a missing key. The pointer stays good
// while other keys are added or removed.
const Value* DictionaryValue::Get(const std::string& key) const {
  auto it = entries_.find(key);
  return it != entries_.end() ? &it->second : nullptr;
}

std::string DictionaryValue::GetString(const std::string& key) const {
  const Value* v = Get(key);
  return v != nullptr ? v->GetString() : std::string();
}

}  // namespace ostrel
