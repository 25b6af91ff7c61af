/*
 * Looks up and purges waiting callbacks; Find returns a copy, so the caller's entry outlasts a
 * later removal from the map.
 */
#include "renderer/callback_registry.h"

namespace ostrel {

std::optional<CallbackEntry> CallbackRegistry::Find(std::int32_t id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void CallbackRegistry::RemoveForContext(const ScriptContext& context) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.context && it->second.context->IsSame(context)) {
      // The erased iterator is invalid, so the loop goes on from the one erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ostrel
