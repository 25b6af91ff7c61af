// The page that replaces a failed load.
#pragma once

#include <string>

namespace ostrel {

// "<html><body><h2>Failed to load URL URL with error TEXT (CODE).</h2>
// </body></html>", the URL and the text HTML-escaped.
std::string ErrorPageHtml(const std::string& failedUrl, const std::string& errorText, int errorCode);

}  // namespace ostrel
