// Page callbacks of forwarded native calls that still wait for their answer,
// by callback id. Used on the web process's main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/engine/script.h"

namespace ostrel {

struct CallbackEntry {
  ScriptContextPtr context;
  ScriptValuePtr function;
};

class CallbackRegistry {
 public:
  // Replaces any entry under the same id.
  void Add(std::int32_t id, CallbackEntry entry) { entries_[id] = std::move(entry); }
  std::optional<CallbackEntry> Find(std::int32_t id) const;
  void Remove(std::int32_t id) { entries_.erase(id); }
  // Drops every entry made in `context`.
  void RemoveForContext(const ScriptContext& context);
  bool IsEmpty() const { return entries_.empty(); }
  std::size_t GetSize() const { return entries_.size(); }

 private:
  std::map<std::int32_t, CallbackEntry> entries_;
};

}  // namespace ostrel
