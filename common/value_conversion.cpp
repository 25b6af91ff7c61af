#include "common/value_conversion.h"

namespace ostrel {

void ToListEntry(ListValue& list, std::size_t index, const ScriptValuePtr& value) {
  if (!value) return;
  if (value->IsArray()) {
    ListValue inner;
    const int length = value->GetArrayLength();
    if (length > 0) {
      inner.SetSize(static_cast<std::size_t>(length));
      for (int k = 0; k < length; ++k) ToListEntry(inner, static_cast<std::size_t>(k), value->GetValue(k));
    }
    list.SetList(index, std::move(inner));
  } else if (value->IsString()) {
    list.SetString(index, value->GetStringValue());
  } else if (value->IsBool()) {
    list.SetBool(index, value->GetBoolValue());
  } else if (value->IsInt()) {
    list.SetInt(index, value->GetIntValue());
  } else if (value->IsDouble()) {
    list.SetDouble(index, value->GetDoubleValue());
  }
}

ScriptValuePtr ToV8Value(const ListValue& list, std::size_t index, ScriptContext& context) {
  switch (list.GetType(index)) {
    case ValueType::Bool: return context.CreateBool(list.GetBool(index));
    case ValueType::Int: return context.CreateInt(list.GetInt(index));
    case ValueType::Double: return context.CreateDouble(list.GetDouble(index));
    case ValueType::String: return context.CreateString(list.GetString(index));
    case ValueType::List: {
      const ListValue inner = list.GetList(index);
      const int length = static_cast<int>(inner.GetSize());
      ScriptValuePtr array = context.CreateArray(length);
      for (int k = 0; k < length; ++k) array->SetValue(k, ToV8Value(inner, static_cast<std::size_t>(k), context));
      return array;
    }
    default: return context.CreateNull();
  }
}

}  // namespace ostrel
