// Paths as the tool prints them: one line each, whatever bytes they hold.
#pragma once

#include <string>
#include <string_view>

namespace cleanup {

// TEXT with each control character (a line break included), DEL and
// backslash written as a C escape ("\n", "\t", "\x7f", "\\"), so a printed
// path never spans lines or passes for another message.
std::string Printable(std::string_view text);

}  // namespace cleanup
