// The page shown in place of one whose web process keeps ending.
#pragma once

#include <string>

namespace ostrel {

// A small local page that says the page stopped working, with a Reload
// button that loads `reloadUrl` again.
std::string CrashPageHtml(const std::string& reloadUrl);

// `text` as a JavaScript string literal, safe inside an HTML <script> or
// attribute: quotes, backslashes, '<', '>', '&' and control characters are
// escaped.
std::string ScriptStringLiteral(const std::string& text);

}  // namespace ostrel
