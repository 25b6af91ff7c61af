#include "common/value_conversion.h"

namespace ostrel {

namespace {

bool ChargeEntry(ConversionBudget& budget) {
  if (budget.entries == 0 || budget.bytes < value_limits::kEntryBytes) return false;
  --budget.entries;
  budget.bytes -= value_limits::kEntryBytes;
  return true;
}

bool ChargeBytes(ConversionBudget& budget, std::size_t bytes) {
  if (budget.bytes < bytes) return false;
  budget.bytes -= bytes;
  return true;
}

bool Convert(ListValue& list, std::size_t index, const ScriptValuePtr& value, ConversionBudget& budget, int nesting) {
  if (!ChargeEntry(budget)) return false;
  if (!value) return true;
  if (value->IsArray()) {
    if (nesting + 1 > value_limits::kMaxNesting) return false;
    const int length = value->GetArrayLength();
    if (length > 0 && static_cast<std::size_t>(length) > value_limits::kMaxArrayLength) return false;
    ListValue inner;
    if (length > 0) {
      inner.SetSize(static_cast<std::size_t>(length));
      for (int k = 0; k < length; ++k) {
        if (!Convert(inner, static_cast<std::size_t>(k), value->GetValue(k), budget, nesting + 1)) return false;
      }
    }
    list.SetList(index, std::move(inner));
  } else if (value->IsString()) {
    Value text = value->GetStringEntry();
    if (!ChargeBytes(budget, text.GetStringRef().size())) return false;
    list.Set(index, std::move(text));
  } else if (value->IsBool()) {
    list.SetBool(index, value->GetBoolValue());
  } else if (value->IsInt()) {
    list.SetInt(index, value->GetIntValue());
  } else if (value->IsDouble()) {
    list.SetDouble(index, value->GetDoubleValue());
  }
  return true;
}

}  // namespace

bool ToListEntry(ListValue& list, std::size_t index, const ScriptValuePtr& value, ConversionBudget& budget) {
  return Convert(list, index, value, budget, 0);
}

bool ToListEntry(ListValue& list, std::size_t index, const ScriptValuePtr& value) {
  ConversionBudget budget;
  return ToListEntry(list, index, value, budget);
}

ScriptValuePtr ToV8Value(const ListValue& list, std::size_t index, ScriptContext& context) {
  switch (list.GetType(index)) {
    case ValueType::Bool: return context.CreateBool(list.GetBool(index));
    case ValueType::Int: return context.CreateInt(list.GetInt(index));
    case ValueType::Double: return context.CreateDouble(list.GetDouble(index));
    case ValueType::String: return context.CreateString(list.GetStringRef(index));
    // Bytes reach the page as a string of one character per byte.
    case ValueType::Binary: {
      const BinaryData& bytes = list.Get(index)->GetBinaryRef();
      return context.CreateLatin1String({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    case ValueType::List: {
      const ListValue& inner = list.GetListRef(index);
      const int length = static_cast<int>(inner.GetSize());
      ScriptValuePtr array = context.CreateArray(length);
      for (int k = 0; k < length; ++k) array->SetValue(k, ToV8Value(inner, static_cast<std::size_t>(k), context));
      return array;
    }
    default: return context.CreateNull();
  }
}

}  // namespace ostrel
