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

// The web process tells the UI process of a console message: [text, source
// URL, line]. No native function has this name.
inline constexpr char kConsoleMessage[] = "ostrel.consoleMessage";
// The UI process asks the web process to show an error page in the frames
// that failed to load a URL: [failed URL, page HTML].
inline constexpr char kShowFrameError[] = "ostrel.showFrameError";

}  // namespace ostrel::protocol
