#include "common/value_conversion.h"

#include <algorithm>
#include <unordered_map>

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

// An array met before in the same value: what its conversion made and cost.
struct Converted {
  // Held so that its identity is not given to another object meanwhile.
  ScriptValuePtr value;
  ListValue list;
  std::size_t entries;
  std::size_t bytes;
  // Levels of lists in it, itself included.
  int height;
};

// One conversion's state besides the budget.
struct Conversion {
  ConversionBudget& budget;
  // Arrays met so far, by identity. An array seen from many places (each
  // level holding the one below twice makes 2^depth entries of a few
  // arrays) is read from the engine once and then copied, so that a value
  // beyond the budget is refused after few reads of the engine, however it
  // is shaped.
  std::unordered_map<const void*, Converted> seen;
  // What the copies kept in `seen` hold, at most one message's worth.
  std::size_t keptEntries = 0;
  std::size_t keptBytes = 0;
  // The deepest nesting reached so far.
  int reached = 0;
};

bool Convert(ListValue& list, std::size_t index, const ScriptValuePtr& value, Conversion& conversion, int nesting);

bool ConvertArray(ListValue& list, std::size_t index, const ScriptValuePtr& value, Conversion& conversion,
                  int nesting) {
  ConversionBudget& budget = conversion.budget;
  if (nesting + 1 > value_limits::kMaxNesting) return false;
  const void* identity = value->Identity();
  if (identity != nullptr) {
    auto found = conversion.seen.find(identity);
    if (found != conversion.seen.end()) {
      // Costs what it cost the first time; its own entry is charged already.
      const Converted& before = found->second;
      if (nesting + before.height > value_limits::kMaxNesting) return false;
      if (budget.entries < before.entries - 1 || budget.bytes < before.bytes - value_limits::kEntryBytes) return false;
      budget.entries -= before.entries - 1;
      budget.bytes -= before.bytes - value_limits::kEntryBytes;
      conversion.reached = std::max(conversion.reached, nesting + before.height);
      list.SetList(index, before.list);
      return true;
    }
  }
  const ConversionBudget start{budget.entries + 1, budget.bytes + value_limits::kEntryBytes};
  const int reachedBefore = conversion.reached;
  conversion.reached = nesting + 1;
  const int length = value->GetArrayLength();
  if (length > 0 && static_cast<std::size_t>(length) > value_limits::kMaxArrayLength) return false;
  ListValue inner;
  if (length > 0) {
    inner.SetSize(static_cast<std::size_t>(length));
    for (int k = 0; k < length; ++k) {
      if (!Convert(inner, static_cast<std::size_t>(k), value->GetValue(k), conversion, nesting + 1)) return false;
    }
  }
  const int height = conversion.reached - nesting;
  conversion.reached = std::max(reachedBefore, conversion.reached);
  if (identity != nullptr) {
    const std::size_t entries = start.entries - budget.entries;
    const std::size_t bytes = start.bytes - budget.bytes;
    if (conversion.keptEntries + entries <= value_limits::kMaxEntries &&
        conversion.keptBytes + bytes <= value_limits::kMaxKeptBytes) {
      conversion.keptEntries += entries;
      conversion.keptBytes += bytes;
      conversion.seen.emplace(identity, Converted{value, inner, entries, bytes, height});
    }
  }
  list.SetList(index, std::move(inner));
  return true;
}

bool Convert(ListValue& list, std::size_t index, const ScriptValuePtr& value, Conversion& conversion, int nesting) {
  ConversionBudget& budget = conversion.budget;
  if (!ChargeEntry(budget)) return false;
  if (!value) return true;
  if (value->IsArray()) {
    return ConvertArray(list, index, value, conversion, nesting);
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
  Conversion conversion{budget, {}};
  return Convert(list, index, value, conversion, 0);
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
