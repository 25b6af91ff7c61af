// Text written into generated script.
#pragma once

#include <string>

namespace ostrel {

// A double-quoted JavaScript string literal holding `utf8` exactly: quotes,
// backslashes, line terminators (U+2028 and U+2029 included) and other
// control characters are escaped; "</" is written "<\/" so that the literal
// may also stand inside an HTML script element.
std::string JavaScriptStringLiteral(const std::string& utf8);

}  // namespace ostrel
