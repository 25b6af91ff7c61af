/*
 * Builds the crash page as one string, with the reload address embedded in its script as an
 * escaped literal.
 */
#include "client/crash_page.h"

#include <cstdio>

namespace ostrel {

std::string ScriptStringLiteral(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || c == '\'' || byte == 0x7F) {
      // Six characters and the terminating null need seven of these bytes.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string CrashPageHtml(const std::string& reloadUrl) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>The page stopped working</title>"
         "<style>html{background:#f4f4f4}body{font-family:sans-serif;margin:4em;color:#222}"
         "button{font-size:1.1em;padding:.4em 1.4em}</style></head>\n"
         "<body><h1>The page stopped working</h1>"
         "<p>It stopped three times within a minute, so it was not loaded again on its own.</p>"
         "<p><button id=\"reload\" autofocus>Reload</button></p>\n"
         "<script>document.getElementById(\"reload\").onclick = function () { location.replace(" +
         ScriptStringLiteral(reloadUrl) + "); };</script>\n</body></html>\n";
}

}  // namespace ostrel
