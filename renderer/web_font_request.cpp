/*
 * Appends a Referer entry to the headers of a request whose URL holds the origin text; with no
 * match or an empty origin they stay untouched.
 */
#include "web_font_request.h"

#ifndef OSTREL_WEB_FONT_ORIGIN
#define OSTREL_WEB_FONT_ORIGIN "https://use.typekit.net"
#endif

namespace ostrel {

const char* WebFontOrigin() { return OSTREL_WEB_FONT_ORIGIN; }

bool ApplyWebFontRequestRule(const std::string& url, const std::string& origin, RequestHeaders& headers) {
  if (origin.empty() || url.find(origin) == std::string::npos) return false;
  headers.emplace_back("Referer", kWebFontReferer);
  return true;
}

}  // namespace ostrel
