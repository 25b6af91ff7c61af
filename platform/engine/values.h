// Typed values carried by process messages: null, bool, int, double, string,
// binary, dictionary and list, with the engine's numeric type codes.
// Strings are UTF-8 and may hold any character, U+0000 included.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrel {

enum class ValueType : int {
  Invalid = 0,
  Null = 1,
  Bool = 2,
  Int = 3,
  Double = 4,
  String = 5,
  Binary = 6,
  Dictionary = 7,
  List = 8,
};

using BinaryData = std::vector<std::uint8_t>;

// Strings from this size on are worth sharing (Value::SharedString) where
// their bytes already exist; smaller ones are copied.
inline constexpr std::size_t kSharedStringBytes = 64 * 1024;
class ListValue;
class DictionaryValue;

// One entry of a list or dictionary. Copies are deep.
class Value {
 public:
  Value();  // null
  static Value Null();
  static Value Bool(bool v);
  static Value Int(std::int32_t v);
  static Value Double(double v);
  static Value String(std::string v);
  // A string whose bytes stay where they are (a received message, the
  // engine's UTF-8 of a page's string), kept alive by `owner`, so that a
  // large payload is not copied again. Its copies share the bytes, which
  // nobody changes.
  static Value SharedString(std::string_view text, std::shared_ptr<const void> owner);
  static Value Binary(BinaryData v);
  static Value Dictionary(DictionaryValue v);
  static Value List(ListValue v);

  Value(const Value& other);
  Value& operator=(const Value& other);
  Value(Value&&) noexcept;
  Value& operator=(Value&&) noexcept;
  ~Value();

  ValueType GetType() const;
  // Getters answer the type's empty value when the entry holds another type.
  bool GetBool() const;
  std::int32_t GetInt() const;
  double GetDouble() const;
  std::string GetString() const;
  BinaryData GetBinary() const;
  DictionaryValue GetDictionary() const;
  ListValue GetList() const;
  // The held string, binary, list or dictionary itself, without a copy; a
  // shared empty one when the entry holds another type.
  std::string_view GetStringRef() const;
  const BinaryData& GetBinaryRef() const;
  const DictionaryValue& GetDictionaryRef() const;
  const ListValue& GetListRef() const;

  // Same type and same contents; doubles compare by their bits, so that a
  // value always equals itself and its copy through the wire.
  bool operator==(const Value& other) const;

 private:
  struct NullTag {
    bool operator==(const NullTag&) const { return true; }
  };
  struct SharedText {
    std::string_view text;
    std::shared_ptr<const void> owner;
    bool operator==(const SharedText& other) const { return text == other.text; }
  };
  using Storage = std::variant<NullTag, bool, std::int32_t, double, std::string, BinaryData,
                               std::unique_ptr<DictionaryValue>, std::unique_ptr<ListValue>, SharedText>;
  Storage storage_;
};

// An ordered list of values. Setting past the end grows the list, filling
// the gap with nulls; reading past the end gives the invalid type.
class ListValue {
 public:
  std::size_t GetSize() const { return entries_.size(); }
  void SetSize(std::size_t size) { entries_.resize(size); }
  void Clear() { entries_.clear(); }

  ValueType GetType(std::size_t index) const;
  const Value* Get(std::size_t index) const;
  bool GetBool(std::size_t index) const;
  std::int32_t GetInt(std::size_t index) const;
  double GetDouble(std::size_t index) const;
  std::string GetString(std::size_t index) const;
  BinaryData GetBinary(std::size_t index) const;
  DictionaryValue GetDictionary(std::size_t index) const;
  ListValue GetList(std::size_t index) const;
  // Without a copy, as Value's Get...Ref.
  std::string_view GetStringRef(std::size_t index) const;
  const ListValue& GetListRef(std::size_t index) const;
  // The entry itself, to move it out; nullptr past the end.
  Value* GetMutable(std::size_t index) { return index < entries_.size() ? &entries_[index] : nullptr; }
  void Reserve(std::size_t size) { entries_.reserve(size); }

  void Set(std::size_t index, Value value);
  void SetNull(std::size_t index) { Set(index, Value::Null()); }
  void SetBool(std::size_t index, bool v) { Set(index, Value::Bool(v)); }
  void SetInt(std::size_t index, std::int32_t v) { Set(index, Value::Int(v)); }
  void SetDouble(std::size_t index, double v) { Set(index, Value::Double(v)); }
  void SetString(std::size_t index, std::string v) { Set(index, Value::String(std::move(v))); }
  void SetBinary(std::size_t index, BinaryData v) { Set(index, Value::Binary(std::move(v))); }
  void SetDictionary(std::size_t index, DictionaryValue v);
  void SetList(std::size_t index, ListValue v);
  void Append(Value value) { entries_.push_back(std::move(value)); }

  bool operator==(const ListValue& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Value> entries_;
};

// String-keyed values; keys come back in sorted order.
class DictionaryValue {
 public:
  std::size_t GetSize() const { return entries_.size(); }
  bool HasKey(const std::string& key) const { return entries_.count(key) != 0; }
  std::vector<std::string> GetKeys() const;
  ValueType GetType(const std::string& key) const;
  const Value* Get(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  void Set(const std::string& key, Value value) { entries_[key] = std::move(value); }
  void SetString(const std::string& key, std::string v) { Set(key, Value::String(std::move(v))); }
  bool Remove(const std::string& key) { return entries_.erase(key) != 0; }

  bool operator==(const DictionaryValue& other) const { return entries_ == other.entries_; }

 private:
  std::map<std::string, Value> entries_;
};

}  // namespace ostrel
