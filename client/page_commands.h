// The names of the page commands the shell itself sends.
#pragma once

namespace ostrel::page_command {

inline constexpr char kCloseWindow[] = "file.close_window";
inline constexpr char kQuit[] = "file.quit";
inline constexpr char kAbortQuit[] = "app.abort_quit";
inline constexpr char kFocus[] = "app.focus";
inline constexpr char kShowHelp[] = "help.show";
inline constexpr char kOpen[] = "file.open";
inline constexpr char kOpenRecent[] = "file.open.recent";

}  // namespace ostrel::page_command
