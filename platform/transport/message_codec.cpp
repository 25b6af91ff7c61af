#include "message_codec.h"

#include <cstring>

namespace ostrel::transport {
namespace {

constexpr int kMaxDepth = value_limits::kMaxNesting;

// Entries left to decode in the message at hand.
struct DecodeBudget {
  std::size_t entries = value_limits::kMaxEntries;
};

GVariant* EncodeValue(const Value& value);

GVariant* Bytes(const void* data, std::size_t size) {
  return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, size != 0 ? data : "", size, 1);
}

GVariant* EncodeDictionary(const DictionaryValue& dictionary) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ayv)"));
  for (const std::string& key : dictionary.GetKeys()) {
    g_variant_builder_add(&builder, "(@ayv)", Bytes(key.data(), key.size()), EncodeValue(*dictionary.Get(key)));
  }
  return g_variant_builder_end(&builder);
}

GVariant* EncodeValue(const Value& value) {
  GVariant* payload = nullptr;
  switch (value.GetType()) {
    case ValueType::Bool: payload = g_variant_new_boolean(value.GetBool()); break;
    case ValueType::Int: payload = g_variant_new_int32(value.GetInt()); break;
    case ValueType::Double: payload = g_variant_new_double(value.GetDouble()); break;
    case ValueType::String: {
      const std::string text = value.GetString();
      payload = Bytes(text.data(), text.size());
      break;
    }
    case ValueType::Binary: {
      const BinaryData data = value.GetBinary();
      payload = Bytes(data.data(), data.size());
      break;
    }
    case ValueType::Dictionary: payload = EncodeDictionary(value.GetDictionary()); break;
    case ValueType::List: payload = EncodeList(value.GetList()); break;
    default: payload = g_variant_new_tuple(nullptr, 0); break;
  }
  return g_variant_new("(yv)", static_cast<guchar>(value.GetType()), payload);
}

std::string BytesToString(GVariant* bytes) {
  gsize size = 0;
  const void* data = g_variant_get_fixed_array(bytes, &size, 1);
  return std::string(static_cast<const char*>(data), size);
}

std::optional<ListValue> DecodeListAt(GVariant* variant, int depth, DecodeBudget& budget);

std::optional<Value> DecodeValue(GVariant* entry, int depth, DecodeBudget& budget) {
  if (depth > kMaxDepth || budget.entries == 0 || !g_variant_is_of_type(entry, G_VARIANT_TYPE("(yv)"))) {
    return std::nullopt;
  }
  --budget.entries;
  guchar tag = 0;
  GVariant* payload = nullptr;
  g_variant_get(entry, "(yv)", &tag, &payload);
  std::optional<Value> out;
  auto is = [payload](const char* type) { return g_variant_is_of_type(payload, G_VARIANT_TYPE(type)) != 0; };
  switch (static_cast<ValueType>(tag)) {
    case ValueType::Null:
      if (is("()")) out = Value::Null();
      break;
    case ValueType::Bool:
      if (is("b")) out = Value::Bool(g_variant_get_boolean(payload) != 0);
      break;
    case ValueType::Int:
      if (is("i")) out = Value::Int(g_variant_get_int32(payload));
      break;
    case ValueType::Double:
      if (is("d")) out = Value::Double(g_variant_get_double(payload));
      break;
    case ValueType::String:
      if (is("ay")) out = Value::String(BytesToString(payload));
      break;
    case ValueType::Binary:
      if (is("ay")) {
        const std::string bytes = BytesToString(payload);
        out = Value::Binary(BinaryData(bytes.begin(), bytes.end()));
      }
      break;
    case ValueType::Dictionary:
      if (is("a(ayv)")) {
        DictionaryValue dictionary;
        bool ok = true;
        const gsize count = g_variant_n_children(payload);
        for (gsize i = 0; i < count && ok; ++i) {
          GVariant* key = nullptr;
          GVariant* inner = nullptr;
          g_variant_get_child(payload, i, "(@ayv)", &key, &inner);
          std::optional<Value> decoded = DecodeValue(inner, depth + 1, budget);
          if (decoded) {
            dictionary.Set(BytesToString(key), std::move(*decoded));
          } else {
            ok = false;
          }
          g_variant_unref(key);
          g_variant_unref(inner);
        }
        if (ok) out = Value::Dictionary(std::move(dictionary));
      }
      break;
    case ValueType::List:
      if (std::optional<ListValue> list = DecodeListAt(payload, depth + 1, budget)) out = Value::List(std::move(*list));
      break;
    default: break;
  }
  g_variant_unref(payload);
  return out;
}

std::optional<ListValue> DecodeListAt(GVariant* variant, int depth, DecodeBudget& budget) {
  if (variant == nullptr || depth > kMaxDepth || !g_variant_is_of_type(variant, G_VARIANT_TYPE("av"))) {
    return std::nullopt;
  }
  ListValue list;
  const gsize count = g_variant_n_children(variant);
  if (count > budget.entries) return std::nullopt;
  for (gsize i = 0; i < count; ++i) {
    GVariant* boxed = g_variant_get_child_value(variant, i);
    GVariant* entry = g_variant_get_variant(boxed);
    std::optional<Value> value = DecodeValue(entry, depth, budget);
    g_variant_unref(entry);
    g_variant_unref(boxed);
    if (!value) return std::nullopt;
    list.Append(std::move(*value));
  }
  return list;
}

}  // namespace

GVariant* EncodeList(const ListValue& list) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("av"));
  for (std::size_t i = 0; i < list.GetSize(); ++i) {
    g_variant_builder_add(&builder, "v", EncodeValue(*list.Get(i)));
  }
  return g_variant_builder_end(&builder);
}

std::optional<ListValue> DecodeList(GVariant* variant) {
  if (variant == nullptr || g_variant_get_size(variant) > kMaxWireBytes) return std::nullopt;
  DecodeBudget budget;
  return DecodeListAt(variant, 0, budget);
}

std::optional<std::int32_t> PeekCallbackId(GVariant* variant) {
  if (variant == nullptr || !g_variant_is_of_type(variant, G_VARIANT_TYPE("av")) || g_variant_n_children(variant) == 0) {
    return std::nullopt;
  }
  GVariant* boxed = g_variant_get_child_value(variant, 0);
  GVariant* entry = g_variant_get_variant(boxed);
  std::optional<std::int32_t> id;
  if (g_variant_is_of_type(entry, G_VARIANT_TYPE("(yv)"))) {
    guchar tag = 0;
    GVariant* payload = nullptr;
    g_variant_get(entry, "(yv)", &tag, &payload);
    if (static_cast<ValueType>(tag) == ValueType::Int && g_variant_is_of_type(payload, G_VARIANT_TYPE_INT32)) {
      id = g_variant_get_int32(payload);
    }
    g_variant_unref(payload);
  }
  g_variant_unref(entry);
  g_variant_unref(boxed);
  return id;
}

GVariant* EncodeMessage(const ProcessMessage& message) {
  if (!message.ArgumentsRefused()) return EncodeList(message.GetArgumentList());
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("av"));
  if (message.GetArgumentList().GetType(0) == ValueType::Int) {
    g_variant_builder_add(&builder, "v", EncodeValue(*message.GetArgumentList().Get(0)));
  }
  g_variant_builder_add(&builder, "v",
                        g_variant_new("(yv)", static_cast<guchar>(ValueType::Invalid), g_variant_new_tuple(nullptr, 0)));
  return g_variant_builder_end(&builder);
}

ProcessMessagePtr DecodeMessage(const char* name, GVariant* variant) {
  auto message = ProcessMessage::Create(name != nullptr ? name : "");
  if (std::optional<ListValue> arguments = DecodeList(variant)) {
    message->GetArgumentList() = std::move(*arguments);
  } else {
    message->SetArgumentsRefused();
    if (std::optional<std::int32_t> id = PeekCallbackId(variant)) message->GetArgumentList().SetInt(0, *id);
  }
  return message;
}

}  // namespace ostrel::transport
