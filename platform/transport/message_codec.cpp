#include "message_codec.h"

#include <cstring>

namespace ostrel::transport {
namespace {

void PutByte(std::string& out, std::uint8_t byte) { out.push_back(static_cast<char>(byte)); }

void PutUint32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) PutByte(out, static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutUint64(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) PutByte(out, static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutBytes(std::string& out, const void* data, std::size_t size) {
  PutUint32(out, static_cast<std::uint32_t>(size));
  out.append(static_cast<const char*>(data), size);
}

void PutValue(std::string& out, const Value& value);

void PutList(std::string& out, const ListValue& list) {
  PutUint32(out, static_cast<std::uint32_t>(list.GetSize()));
  for (std::size_t i = 0; i < list.GetSize(); ++i) PutValue(out, *list.Get(i));
}

void PutValue(std::string& out, const Value& value) {
  PutByte(out, static_cast<std::uint8_t>(value.GetType()));
  switch (value.GetType()) {
    case ValueType::Bool: PutByte(out, value.GetBool() ? 1 : 0); break;
    case ValueType::Int: PutUint32(out, static_cast<std::uint32_t>(value.GetInt())); break;
    case ValueType::Double: {
      const double number = value.GetDouble();
      std::uint64_t bits = 0;
      std::memcpy(&bits, &number, sizeof bits);
      PutUint64(out, bits);
      break;
    }
    case ValueType::String: {
      const std::string text = value.GetString();
      PutBytes(out, text.data(), text.size());
      break;
    }
    case ValueType::Binary: {
      const BinaryData data = value.GetBinary();
      PutBytes(out, data.data(), data.size());
      break;
    }
    case ValueType::Dictionary: {
      const DictionaryValue dictionary = value.GetDictionary();
      const std::vector<std::string> keys = dictionary.GetKeys();
      PutUint32(out, static_cast<std::uint32_t>(keys.size()));
      for (const std::string& key : keys) {
        PutBytes(out, key.data(), key.size());
        PutValue(out, *dictionary.Get(key));
      }
      break;
    }
    case ValueType::List: PutList(out, value.GetList()); break;
    default: break;
  }
}

// One pass over untrusted bytes: every read is checked against the end,
// every count against the bytes left, every entry against the budget.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  bool AtEnd() const { return at_ == end_; }

  std::optional<ListValue> List(int depth) {
    if (depth > value_limits::kMaxNesting) return std::nullopt;
    std::uint32_t count = 0;
    // Each entry takes one byte at least, and one entry of the budget.
    if (!Uint32(count) || count > Left() || count > entries_) return std::nullopt;
    ListValue list;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::optional<Value> value = Entry(depth);
      if (!value) return std::nullopt;
      list.Append(std::move(*value));
    }
    return list;
  }

 private:
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }

  bool Byte(std::uint8_t& out) {
    if (Left() < 1) return false;
    out = *at_++;
    return true;
  }

  bool Uint32(std::uint32_t& out) {
    if (Left() < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) out |= static_cast<std::uint32_t>(at_[i]) << (8 * i);
    at_ += 4;
    return true;
  }

  bool Uint64(std::uint64_t& out) {
    if (Left() < 8) return false;
    out = 0;
    for (int i = 0; i < 8; ++i) out |= static_cast<std::uint64_t>(at_[i]) << (8 * i);
    at_ += 8;
    return true;
  }

  bool Bytes(std::string& out) {
    std::uint32_t size = 0;
    if (!Uint32(size) || size > Left()) return false;
    out.assign(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return true;
  }

  std::optional<Value> Entry(int depth) {
    if (entries_ == 0) return std::nullopt;
    --entries_;
    std::uint8_t tag = 0;
    if (!Byte(tag)) return std::nullopt;
    switch (static_cast<ValueType>(tag)) {
      case ValueType::Null: return Value::Null();
      case ValueType::Bool: {
        std::uint8_t flag = 0;
        if (!Byte(flag) || flag > 1) return std::nullopt;
        return Value::Bool(flag == 1);
      }
      case ValueType::Int: {
        std::uint32_t bits = 0;
        if (!Uint32(bits)) return std::nullopt;
        return Value::Int(static_cast<std::int32_t>(bits));
      }
      case ValueType::Double: {
        std::uint64_t bits = 0;
        if (!Uint64(bits)) return std::nullopt;
        double number = 0;
        std::memcpy(&number, &bits, sizeof number);
        return Value::Double(number);
      }
      case ValueType::String: {
        std::string text;
        if (!Bytes(text)) return std::nullopt;
        return Value::String(std::move(text));
      }
      case ValueType::Binary: {
        std::string bytes;
        if (!Bytes(bytes)) return std::nullopt;
        return Value::Binary(BinaryData(bytes.begin(), bytes.end()));
      }
      case ValueType::Dictionary: {
        if (depth + 1 > value_limits::kMaxNesting) return std::nullopt;
        std::uint32_t count = 0;
        if (!Uint32(count) || count > Left() || count > entries_) return std::nullopt;
        DictionaryValue dictionary;
        for (std::uint32_t i = 0; i < count; ++i) {
          std::string key;
          if (!Bytes(key)) return std::nullopt;
          std::optional<Value> value = Entry(depth + 1);
          if (!value) return std::nullopt;
          dictionary.Set(key, std::move(*value));
        }
        return Value::Dictionary(std::move(dictionary));
      }
      case ValueType::List: {
        std::optional<ListValue> list = List(depth + 1);
        if (!list) return std::nullopt;
        return Value::List(std::move(*list));
      }
      default: return std::nullopt;
    }
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::size_t entries_ = value_limits::kMaxEntries;
};

// The bytes of an "ay" variant, without a copy; false for another type.
bool BytesOf(GVariant* variant, const std::uint8_t*& data, std::size_t& size) {
  if (variant == nullptr || !g_variant_is_of_type(variant, G_VARIANT_TYPE_BYTESTRING)) return false;
  gsize length = 0;
  data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(variant, &length, 1));
  size = length;
  return true;
}

GVariant* ToVariant(std::string bytes) {
  auto* owned = new std::string(std::move(bytes));
  return g_variant_new_from_data(G_VARIANT_TYPE_BYTESTRING, owned->data(), owned->size(), TRUE,
                                 [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
}

}  // namespace

std::string EncodeBytes(const ListValue& list) {
  std::string out;
  PutList(out, list);
  return out;
}

std::optional<ListValue> DecodeBytes(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxWireBytes || (data == nullptr && size != 0)) return std::nullopt;
  Reader reader(data, size);
  std::optional<ListValue> list = reader.List(0);
  if (!list || !reader.AtEnd()) return std::nullopt;
  return list;
}

GVariant* EncodeList(const ListValue& list) { return ToVariant(EncodeBytes(list)); }

std::optional<ListValue> DecodeList(GVariant* variant) {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  if (!BytesOf(variant, data, size)) {
    g_debug("codec refused a message of type %s", variant != nullptr ? g_variant_get_type_string(variant) : "(none)");
    return std::nullopt;
  }
  std::optional<ListValue> list = DecodeBytes(data, size);
  if (!list) g_debug("codec refused a message of %zu bytes: not the wire form or beyond the limits", size);
  return list;
}

std::optional<std::int32_t> PeekCallbackId(GVariant* variant) {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  if (!BytesOf(variant, data, size) || size < 9) return std::nullopt;
  // count (4 bytes, at least 1), the int tag, its 4 bytes
  const std::uint32_t count = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  if (count == 0 || data[4] != static_cast<std::uint8_t>(ValueType::Int)) return std::nullopt;
  const std::uint32_t bits = data[5] | data[6] << 8 | data[7] << 16 | static_cast<std::uint32_t>(data[8]) << 24;
  return static_cast<std::int32_t>(bits);
}

GVariant* EncodeMessage(const ProcessMessage& message) {
  if (!message.ArgumentsRefused()) return EncodeList(message.GetArgumentList());
  std::string out;
  const bool hasId = message.GetArgumentList().GetType(0) == ValueType::Int;
  PutUint32(out, hasId ? 2 : 1);
  if (hasId) PutValue(out, *message.GetArgumentList().Get(0));
  PutByte(out, static_cast<std::uint8_t>(ValueType::Invalid));
  return ToVariant(std::move(out));
}

ProcessMessagePtr DecodeMessage(const char* name, GVariant* variant) {
  auto message = ProcessMessage::Create(name != nullptr ? name : "");
  if (std::optional<ListValue> arguments = DecodeList(variant)) {
    message->GetArgumentList() = std::move(*arguments);
  } else {
    g_debug("message \"%s\" arrives refused: its arguments do not decode", message->GetName().c_str());
    message->SetArgumentsRefused();
    if (std::optional<std::int32_t> id = PeekCallbackId(variant)) message->GetArgumentList().SetInt(0, *id);
  }
  return message;
}

}  // namespace ostrel::transport
