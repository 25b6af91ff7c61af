// Text placed into generated HTML.
#pragma once

#include <string>

namespace ostrel {

// Replaces &, <, >, " and ' by character references.
std::string HtmlEscape(const std::string& text);

}  // namespace ostrel
