/*
 * Passes the page's usage calls on to a UsageLogger, after refusing strings that could not be
 * handed over whole. The lambdas run when the dispatcher receives a call and hold the logger by
 * reference, so it must outlive the dispatcher.
 */
#include "dispatcher/usage_functions.h"

#include <initializer_list>

#include "dispatcher/native_function_dispatcher.h"
#include "usage/usage_logger.h"

namespace ostrel {
namespace {

// The frameworks take NUL-terminated strings: a string holding U+0000 would
// reach them cut short, so it is refused instead.
bool AllPassable(const ListValue& arguments, std::initializer_list<std::size_t> indexes) {
  // Indexes are those of the argument list, where 0 is the callback id, so callers start at 1. One
  // bad string refuses the whole call.
  for (std::size_t index : indexes) {
    if (arguments.GetString(index).find('\0') != std::string::npos) return false;
  }
  return true;
}

}  // namespace

void LinkUsageFunctions(NativeFunctionDispatcher& dispatcher, UsageLogger& usage) {
  dispatcher.Link("UtGetOptIn", [&usage](NativeCall& call) {
    call.results.Append(Value::Bool(usage.GetOptIn()));
    return BridgeError::None;
  });
  dispatcher.Link("UtSetOptIn", [&usage](NativeCall& call) {
    usage.SetOptIn(call.arguments.GetBool(1));
    return BridgeError::None;
  });
  dispatcher.Link("UtLogEvent", [&usage](NativeCall& call) {
    const ListValue& a = call.arguments;
    // Checked before the logger is touched, so a refused event leaves no trace there.
    if (!AllPassable(a, {1, 2, 3})) return BridgeError::InvalidParams;
    usage.LogEvent(a.GetString(1), a.GetString(2), a.GetString(3));
    return BridgeError::None;
  });
  dispatcher.Link("UtNewDataGroup", [&usage](NativeCall& call) {
    const ListValue& a = call.arguments;
    if (!AllPassable(a, {1, 2, 3})) return BridgeError::InvalidParams;
    // The page receives 0 if the logger sets no id.
    int groupId = 0;
    usage.NewDataGroup(a.GetString(1), a.GetString(2), a.GetString(3), groupId);
    call.results.Append(Value::Int(groupId));
    return BridgeError::None;
  });
  dispatcher.Link("UtAddToGroup", [&usage](NativeCall& call) {
    const ListValue& a = call.arguments;
    // Index 1 is the group's number, which the table has already checked as an int; just the two
    // strings remain.
    if (!AllPassable(a, {2, 3})) return BridgeError::InvalidParams;
    usage.AddToGroup(a.GetInt(1), a.GetString(2), a.GetString(3));
    return BridgeError::None;
  });
}

}  // namespace ostrel
