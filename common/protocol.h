// Names and fixed values of the messages between the page's process and the
// UI process.
#pragma once

#include <cstdint>

namespace ostrel::protocol {

inline constexpr char kInvokeCallback[] = "invokeCallback";
inline constexpr char kInvokePersistedCallback[] = "invokePersistedCallback";
inline constexpr char kExecuteCommand[] = "executeCommand";
inline constexpr char kExecuteCommandCallback[] = "executeCommandCallback";

// A callback id that asks for no answer, in both directions.
inline constexpr std::int32_t kNoCallback = -1;

inline constexpr char kExtensionName[] = "appshell";

}  // namespace ostrel::protocol
