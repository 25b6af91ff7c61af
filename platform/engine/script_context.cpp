#include <vector>

#include "script.h"

namespace ostrel {
namespace {

// Entered contexts, innermost last. Only the web process's main thread runs
// script, so one stack serves the process.
std::vector<ScriptContextPtr>& EnteredContexts() {
  static std::vector<ScriptContextPtr> entered;
  return entered;
}

}  // namespace

ScriptContextPtr ScriptContext::GetCurrentContext() {
  auto& entered = EnteredContexts();
  return entered.empty() ? nullptr : entered.back();
}

bool ScriptContext::Enter() {
  EnteredContexts().push_back(shared_from_this());
  return true;
}

bool ScriptContext::Exit() {
  auto& entered = EnteredContexts();
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    if (it->get() == this) {
      entered.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

}  // namespace ostrel
