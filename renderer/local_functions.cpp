/*
 * Matches a called name against a fixed table and returns its entry, whose function computes the
 * value afresh at each call. Null tells NativeCallHandler that the call is not local and has to go
 * to the UI process.
 */
#include "renderer/local_functions.h"

#include <array>

namespace ostrel {
namespace {

// Static storage keeps the pointers that FindLocalFunction returns valid after it ends.
constexpr std::array<LocalFunction, 3> kLocalFunctions{{
    {"GetElapsedMilliseconds",
     [](ScriptContext& context, const Environment& environment, const StartupState& startup) {
       return context.CreateDouble(ElapsedMillisecondsSinceStart(environment, startup));
     }},
    {"GetCurrentLanguage",
     [](ScriptContext& context, const Environment& environment, const StartupState&) {
       return context.CreateString(PreferredLanguage(environment));
     }},
    {"GetApplicationSupportDirectory",
     [](ScriptContext& context, const Environment& environment, const StartupState&) {
       return context.CreateString(ApplicationSupportFolder(environment));
     }},
}};

}  // namespace

const LocalFunction* FindLocalFunction(std::string_view name) {
  for (const LocalFunction& function : kLocalFunctions) {
    // Compares the whole text, case included: "getCurrentLanguage" finds nothing.
    if (name == function.name) return &function;
  }
  return nullptr;
}

}  // namespace ostrel
