/*
 * Turns a ListValue into one flat run of bytes and back, and carries whole process messages over
 * that form in GVariants. Encoding takes two walks over the list: ListSize measures it, then a
 * Writer fills a buffer of that size without checking bounds, so the two must agree byte for byte.
 * Decoding is one pass of a Reader, whose cursor and entry budget are shared by its recursive
 * calls; ListWithin applies the same limits to a list without encoding it. Arguments that cannot
 * be encoded or decoded still yield a message, marked refused, with the callback id where one can
 * be read.
 */
#include "message_codec.h"

#include <cstring>
#include <new>

namespace ostrel::transport {
namespace {

// The wire form is written in place into a buffer of the exact size, which
// a first pass over the list measures: a large string is copied once.
std::size_t ValueSize(const Value& value);

// Four bytes for the count, then the entries. A list of the int 7 and the string "ab" takes 4 + 5
// + (5 + 2) = 16 bytes. The list's own type byte is not counted here, since the outermost list has
// none; ValueSize adds it for a nested one.
std::size_t ListSize(const ListValue& list) {
  std::size_t size = 4;
  for (std::size_t i = 0; i < list.GetSize(); ++i) size += ValueSize(*list.Get(i));
  return size;
}

// Has to match Writer::Entry case by case: a size too small here lets the Writer run past its
// buffer. The 5 is the type byte and a 32-bit length or count.
std::size_t ValueSize(const Value& value) {
  switch (value.GetType()) {
    case ValueType::Bool: return 2;
    case ValueType::Int: return 5;
    case ValueType::Double: return 9;
    case ValueType::String: return 5 + value.GetStringRef().size();
    case ValueType::Binary: return 5 + value.GetBinaryRef().size();
    case ValueType::Dictionary: {
      const DictionaryValue& dictionary = value.GetDictionaryRef();
      std::size_t size = 5;
      // A key is written without a type byte, so it costs its length field and its bytes only.
      for (const std::string& key : dictionary.GetKeys()) size += 4 + key.size() + ValueSize(*dictionary.Get(key));
      return size;
    }
    case ValueType::List: return 1 + ListSize(value.GetListRef());
    default: return 1;
  }
}

// A bare cursor over memory that the caller owns and has sized beforehand with ListSize; nothing
// here knows where the buffer ends.
class Writer {
 public:
  explicit Writer(char* at) : at_(at) {}
  char* At() const { return at_; }

  void Byte(std::uint8_t byte) { *at_++ = static_cast<char>(byte); }

  // Shifting puts the lowest byte first whatever the machine's own byte order: 0x01020304 goes out
  // as 04 03 02 01.
  void Uint32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  void Uint64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  void Bytes(const void* data, std::size_t size) {
    Uint32(static_cast<std::uint32_t>(size));
    // An empty binary may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (size != 0) std::memcpy(at_, data, size);
    at_ += size;
  }

  void List(const ListValue& list) {
    Uint32(static_cast<std::uint32_t>(list.GetSize()));
    for (std::size_t i = 0; i < list.GetSize(); ++i) Entry(*list.Get(i));
  }

  void Entry(const Value& value) {
    Byte(static_cast<std::uint8_t>(value.GetType()));
    switch (value.GetType()) {
      case ValueType::Bool: Byte(value.GetBool() ? 1 : 0); break;
      // The cast keeps the two's complement bits, so -1 goes out as FF FF FF FF and the Reader's
      // cast back gives -1 again.
      case ValueType::Int: Uint32(static_cast<std::uint32_t>(value.GetInt())); break;
      case ValueType::Double: {
        const double number = value.GetDouble();
        std::uint64_t bits = 0;
        // Copies the bit pattern, so negative zero and the NaN payloads are carried as they are.
        std::memcpy(&bits, &number, sizeof bits);
        Uint64(bits);
        break;
      }
      case ValueType::String: {
        const std::string_view text = value.GetStringRef();
        Bytes(text.data(), text.size());
        break;
      }
      case ValueType::Binary: {
        const BinaryData& data = value.GetBinaryRef();
        Bytes(data.data(), data.size());
        break;
      }
      case ValueType::Dictionary: {
        const DictionaryValue& dictionary = value.GetDictionaryRef();
        // The count and the pairs both come from this one list of keys, so they cannot disagree.
        const std::vector<std::string> keys = dictionary.GetKeys();
        Uint32(static_cast<std::uint32_t>(keys.size()));
        for (const std::string& key : keys) {
          Bytes(key.data(), key.size());
          Entry(*dictionary.Get(key));
        }
        break;
      }
      case ValueType::List: List(value.GetListRef()); break;
      // Null and the invalid type are their type byte alone, as ValueSize counts them.
      default: break;
    }
  }

 private:
  char* at_;
};

// The wire form of `list` in a buffer of GLib's, which the variant takes;
// null when there is no memory for it.
GVariant* ListVariant(const ListValue& list) {
  // At least 4 even for an empty list, so g_try_malloc is not asked for zero bytes, for which it
  // returns null as if memory had run out.
  const std::size_t size = ListSize(list);
  char* buffer = static_cast<char*>(g_try_malloc(size));
  if (buffer == nullptr) return nullptr;
  Writer writer(buffer);
  writer.List(list);
  // The variant takes the buffer over and calls g_free on it at the end. TRUE says that the data
  // is in normal form, which holds for any bytes of this type, so GLib need not check them.
  return g_variant_new_from_data(G_VARIANT_TYPE_BYTESTRING, buffer, size, TRUE, g_free, buffer);
}

// The limits the Reader below applies, checked on a list: each entry takes
// one of `entries`; a list or dictionary entry goes one level deeper.
bool ListWithin(const ListValue& list, int depth, std::size_t& entries);

// Takes the value's own entry off the budget before looking inside it, in step with Reader::Entry;
// the two must change together, or a list passed here could be refused on arrival.
bool ValueWithin(const Value& value, int depth, std::size_t& entries) {
  if (entries == 0) return false;
  --entries;
  switch (value.GetType()) {
    case ValueType::List: return ListWithin(value.GetListRef(), depth + 1, entries);
    case ValueType::Dictionary: {
      // Lists have their depth tested in ListWithin; a dictionary's values come straight back to
      // this function, so its level is tested here.
      if (depth + 1 > value_limits::kMaxNesting) return false;
      const DictionaryValue& dictionary = value.GetDictionaryRef();
      for (const std::string& key : dictionary.GetKeys()) {
        if (!ValueWithin(*dictionary.Get(key), depth + 1, entries)) return false;
      }
      return true;
    }
    default: return true;
  }
}

bool ListWithin(const ListValue& list, int depth, std::size_t& entries) {
  // `entries` is what is left for the whole tree, not for this list. With 3 left, a list of 4
  // fails here before any of its entries is visited.
  if (depth > value_limits::kMaxNesting || list.GetSize() > entries) return false;
  for (std::size_t i = 0; i < list.GetSize(); ++i) {
    if (!ValueWithin(*list.Get(i), depth, entries)) return false;
  }
  return true;
}

// One pass over untrusted bytes: every read is checked against the end,
// every count against the bytes left, every entry against the budget.
class Reader {
 public:
  // `owner` may be null; strings of every length are then copied.
  Reader(const std::uint8_t* data, std::size_t size, std::shared_ptr<const void> owner)
      : at_(data), end_(data + size), owner_(std::move(owner)) {}

  bool AtEnd() const { return at_ == end_; }

  std::optional<ListValue> List(int depth) {
    if (depth > value_limits::kMaxNesting) return std::nullopt;
    std::uint32_t count = 0;
    // Each entry takes one byte at least, and one entry of the budget.
    if (!Uint32(count) || count > Left() || count > entries_) return std::nullopt;
    ListValue list;
    // The count has been held to the bytes left and the budget, so a short message that claims
    // billions of entries cannot cause a huge reservation.
    list.Reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::optional<Value> value = Entry(depth);
      if (!value) return std::nullopt;
      list.Append(std::move(*value));
    }
    return list;
  }

 private:
  // Lengths are compared with this rather than added to `at_`, so that a huge length cannot carry
  // the pointer past the end.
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

  // The next length-prefixed run of bytes, not copied.
  bool Bytes(const std::uint8_t*& data, std::size_t& size) {
    // A length of zero is valid: `data` then points at the cursor, which may already be the end.
    std::uint32_t length = 0;
    if (!Uint32(length) || length > Left()) return false;
    data = at_;
    size = length;
    at_ += length;
    return true;
  }

  bool Bytes(std::string& out) {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    if (!Bytes(data, size)) return false;
    out.assign(reinterpret_cast<const char*>(data), size);
    return true;
  }

  // Reads one type byte and its payload. `depth` is the level of the list or dictionary that holds
  // the entry, and 0 is the outermost list.
  std::optional<Value> Entry(int depth) {
    if (entries_ == 0) return std::nullopt;
    --entries_;
    std::uint8_t tag = 0;
    if (!Byte(tag)) return std::nullopt;
    switch (static_cast<ValueType>(tag)) {
      case ValueType::Null: return Value::Null();
      case ValueType::Bool: {
        std::uint8_t flag = 0;
        // The Writer makes only 0 and 1, so any other byte is not its wire form.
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
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        if (!Bytes(data, size)) return std::nullopt;
        const char* text = reinterpret_cast<const char*>(data);
        // A long string points into the message's bytes and shares `owner` to keep them alive. A
        // shorter one is copied, so that it does not hold the whole message in memory.
        if (owner_ != nullptr && size >= kSharedStringBytes) return Value::SharedString({text, size}, owner_);
        return Value::String(std::string(text, size));
      }
      case ValueType::Binary: {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        if (!Bytes(data, size)) return std::nullopt;
        return Value::Binary(BinaryData(data, data + size));
      }
      case ValueType::Dictionary: {
        if (depth + 1 > value_limits::kMaxNesting) return std::nullopt;
        std::uint32_t count = 0;
        // A pair takes five bytes at least, a key length and a type byte, so this bound is loose;
        // the reads inside the loop do the exact checks.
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
        // List tests the new depth and the count itself.
        std::optional<ListValue> list = List(depth + 1);
        if (!list) return std::nullopt;
        return Value::List(std::move(*list));
      }
      // The invalid type ends up here along with unknown bytes. EncodeMessage relies on that to
      // send arguments that must not decode.
      default: return std::nullopt;
    }
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::shared_ptr<const void> owner_;
  // One budget for all levels together; the outermost list is not charged, only what it holds.
  std::size_t entries_ = value_limits::kMaxEntries;
};

// The bytes of an "ay" variant, without a copy; false for another type.
bool BytesOf(GVariant* variant, const std::uint8_t*& data, std::size_t& size) {
  // On success `data` is borrowed from the variant and lasts only as long as a reference to it
  // does.
  if (variant == nullptr || !g_variant_is_of_type(variant, G_VARIANT_TYPE_BYTESTRING)) return false;
  gsize length = 0;
  data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(variant, &length, 1));
  size = length;
  return true;
}


}  // namespace

std::size_t WireSize(const ListValue& list) { return ListSize(list); }

bool WithinWireLimits(const ListValue& list) {
  // Starts full and is counted down across the whole walk, like the Reader's own budget.
  std::size_t entries = value_limits::kMaxEntries;
  // The nesting first: measuring the size recurses as deep as the list.
  return ListWithin(list, 0, entries) && ListSize(list) <= kMaxWireBytes;
}

void WriteWire(const ListValue& list, char* out) {
  Writer writer(out);
  writer.List(list);
}

std::string EncodeBytes(const ListValue& list) {
  std::string out(ListSize(list), '\0');
  WriteWire(list, out.data());
  return out;
}

std::optional<ListValue> DecodeBytes(const std::uint8_t* data, std::size_t size, std::shared_ptr<const void> owner) {
  // Null with size 0 passes this test but is refused by the Reader, which finds no count to read.
  if (size > kMaxWireBytes || (data == nullptr && size != 0)) return std::nullopt;
  try {
    Reader reader(data, size, std::move(owner));
    std::optional<ListValue> list = reader.List(0);
    // Bytes left over are a refusal too: 00 00 00 00 07 is an empty list followed by a stray byte.
    if (!list || !reader.AtEnd()) return std::nullopt;
    return list;
  } catch (const std::bad_alloc&) {
    // A large binary entry is copied out of the bytes; without the memory
    // for it the message is refused like any other it cannot take.
    return std::nullopt;
  }
}

GVariant* EncodeList(const ListValue& list) { return ListVariant(list); }

std::optional<ListValue> DecodeList(GVariant* variant) {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  if (!BytesOf(variant, data, size)) {
    g_debug("codec refused a message of type %s", variant != nullptr ? g_variant_get_type_string(variant) : "(none)");
    return std::nullopt;
  }
  // Large strings stay in the variant's bytes, which their values keep.
  std::shared_ptr<const void> owner(g_variant_ref(variant), [](const void* held) {
    // Gives back the reference taken just above. It runs when decoding ends if no string was long
    // enough to share the bytes, otherwise when the last such string goes.
    g_variant_unref(static_cast<GVariant*>(const_cast<void*>(held)));
  });
  std::optional<ListValue> list = DecodeBytes(data, size, std::move(owner));
  if (!list) g_debug("codec refused a message of %zu bytes: not the wire form or beyond the limits", size);
  return list;
}

std::optional<std::int32_t> PeekCallbackId(GVariant* variant) {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  if (!BytesOf(variant, data, size)) return std::nullopt;
  return PeekCallbackId(data, size);
}

std::optional<std::int32_t> PeekCallbackId(const std::uint8_t* data, std::size_t size) {
  // Nine bytes are the count, the type byte and the id.
  if (data == nullptr || size < 9) return std::nullopt;
  // count (4 bytes, at least 1), the int tag, its 4 bytes
  const std::uint32_t count = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  // Nothing after the first entry is looked at, so the id is found even in a list that DecodeBytes
  // refuses.
  if (count == 0 || data[4] != static_cast<std::uint8_t>(ValueType::Int)) return std::nullopt;
  // The top byte is widened before its shift because a plain byte becomes a signed int, where a
  // value of 0x80 or more would reach the sign bit.
  const std::uint32_t bits = data[5] | data[6] << 8 | data[7] << 16 | static_cast<std::uint32_t>(data[8]) << 24;
  return static_cast<std::int32_t>(bits);
}

GVariant* EncodeMessage(const ProcessMessage& message) {
  if (!message.ArgumentsRefused()) {
    if (GVariant* variant = EncodeList(message.GetArgumentList())) return variant;
    g_debug("message \"%s\" goes refused: no memory for its wire form", message.GetName().c_str());
  }
  // Room for the longest refused form: 4 bytes of count, 5 for the id and 1 for the invalid type.
  // Without an id only 5 are used, so the size is taken from the Writer's position.
  char* buffer = static_cast<char*>(g_malloc(10));
  Writer writer(buffer);
  const bool hasId = message.GetArgumentList().GetType(0) == ValueType::Int;
  writer.Uint32(hasId ? 2 : 1);
  if (hasId) writer.Entry(*message.GetArgumentList().Get(0));
  // Reader::Entry refuses this type, so the whole list fails to decode at the other end, while
  // PeekCallbackId can still read the id before it.
  writer.Byte(static_cast<std::uint8_t>(ValueType::Invalid));
  const std::size_t size = static_cast<std::size_t>(writer.At() - buffer);
  return g_variant_new_from_data(G_VARIANT_TYPE_BYTESTRING, buffer, size, TRUE, g_free, buffer);
}

ProcessMessagePtr DecodeMessage(const char* name, GVariant* variant) {
  auto message = ProcessMessage::Create(name != nullptr ? name : "");
  if (std::optional<ListValue> arguments = DecodeList(variant)) {
    message->GetArgumentList() = std::move(*arguments);
  } else {
    g_debug("message \"%s\" arrives refused: its arguments do not decode", message->GetName().c_str());
    message->SetArgumentsRefused();
    // The id goes back to index 0, its place in a list that decodes. When none can be read, the
    // message is only marked refused.
    if (std::optional<std::int32_t> id = PeekCallbackId(variant)) message->GetArgumentList().SetInt(0, *id);
  }
  return message;
}

}  // namespace ostrel::transport
