// The rule for requests to the web-font service: the service serves fonts
// only to the sites it knows, so its requests carry a Referer of the page's
// own local address.
#pragma once

#include <string>

#include "platform/engine/request_headers.h"

namespace ostrel {

// The web-font service's origin, fixed when the shell is built.
const char* WebFontOrigin();

inline constexpr char kWebFontReferer[] = "http://localhost/index.html";

// A request whose URL contains `origin` anywhere gets one more entry
// "Referer" = "http://localhost/index.html"; entries already there stay.
// Answers whether the headers were changed.
bool ApplyWebFontRequestRule(const std::string& url, const std::string& origin, RequestHeaders& headers);

}  // namespace ostrel
