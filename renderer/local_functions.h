// The page functions that the web process answers at once, without asking
// the UI process: their names and the value each one returns.
#pragma once

#include <string_view>

#include "common/startup_values.h"
#include "platform/desktop/environment.h"
#include "platform/engine/script.h"

namespace ostrel {

struct LocalFunction {
  const char* name;
  ScriptValuePtr (*answer)(ScriptContext& context, const Environment& environment, const StartupState& startup);
};

// The local function of that exact name, or null.
const LocalFunction* FindLocalFunction(std::string_view name);

}  // namespace ostrel
