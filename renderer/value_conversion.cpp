#include "renderer/value_conversion.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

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

// An array met before in the same value: where its conversion is and what
// it cost.
struct Converted {
  // Held so that its identity is not given to another object meanwhile.
  ScriptValuePtr value;
  // Its list, in the output; lists are held by pointer there, so the
  // address stays while the output grows.
  const ListValue* list;
  std::size_t entries;
  std::size_t bytes;
  // Levels of lists in it, itself included.
  int height;
};

// One conversion's state besides the budget.
//
// An array seen from many places (each level holding the one below twice
// makes 2^depth entries of a few arrays) is read from the engine once. Where
// it appears again it is charged what it cost and a placeholder naming it
// takes its place; the copies are made only once the whole value is
// accepted. So a value beyond the limits is refused after about as many
// reads of the engine as it has distinct arrays, however it is shaped.
struct Conversion {
  ConversionBudget& budget;
  std::unordered_map<const void*, std::size_t> seen;
  std::vector<Converted> arrays;
  bool placeholders = false;
  // The deepest nesting reached so far.
  int reached = 0;
  // Arrays made whole, by their index in `arrays`.
  std::vector<std::optional<ListValue>> whole;
};

// Conversion makes no binary entries of its own: a placeholder is one, the
// index of the array it stands for.
Value Placeholder(std::size_t array) {
  BinaryData bytes(sizeof array);
  std::memcpy(bytes.data(), &array, sizeof array);
  return Value::Binary(std::move(bytes));
}

const ListValue& Whole(std::size_t array, Conversion& conversion);

// A copy of `list` with every placeholder in it, at any depth, replaced by
// the array it stands for.
ListValue WithCopies(const ListValue& list, Conversion& conversion) {
  ListValue copy;
  copy.SetSize(list.GetSize());
  for (std::size_t k = 0; k < list.GetSize(); ++k) {
    switch (list.GetType(k)) {
      case ValueType::Binary: {
        std::size_t array = 0;
        std::memcpy(&array, list.Get(k)->GetBinaryRef().data(), sizeof array);
        copy.SetList(k, Whole(array, conversion));
        break;
      }
      case ValueType::List: copy.SetList(k, WithCopies(list.GetListRef(k), conversion)); break;
      default: copy.Set(k, *list.Get(k));
    }
  }
  return copy;
}

// An array's placeholders only name arrays finished before it, which are
// made whole first.
const ListValue& Whole(std::size_t array, Conversion& conversion) {
  if (conversion.whole.size() < conversion.arrays.size()) conversion.whole.resize(conversion.arrays.size());
  std::optional<ListValue>& made = conversion.whole[array];
  if (!made) made = WithCopies(*conversion.arrays[array].list, conversion);
  return *made;
}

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
      const Converted& before = conversion.arrays[found->second];
      if (nesting + before.height > value_limits::kMaxNesting) return false;
      if (budget.entries < before.entries - 1 || budget.bytes < before.bytes - value_limits::kEntryBytes) return false;
      budget.entries -= before.entries - 1;
      budget.bytes -= before.bytes - value_limits::kEntryBytes;
      conversion.reached = std::max(conversion.reached, nesting + before.height);
      list.Set(index, Placeholder(found->second));
      conversion.placeholders = true;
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
  list.SetList(index, std::move(inner));
  if (identity != nullptr) {
    conversion.seen.emplace(identity, conversion.arrays.size());
    conversion.arrays.push_back(
        Converted{value, &list.GetListRef(index), start.entries - budget.entries, start.bytes - budget.bytes, height});
  }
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
  Conversion conversion{budget, {}, {}};
  if (!Convert(list, index, value, conversion, 0)) return false;
  // Accepted: the placeholders become the copies they stand for.
  if (conversion.placeholders && list.GetType(index) == ValueType::List) {
    list.SetList(index, WithCopies(list.GetListRef(index), conversion));
  }
  return true;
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
