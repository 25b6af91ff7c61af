/*
 * Builds the error page as one string; the URL and text are escaped because they may hold markup
 * characters.
 */
#include "error_page.h"

#include "client/html_escape.h"

namespace ostrel {

std::string ErrorPageHtml(const std::string& failedUrl, const std::string& errorText, int errorCode) {
  return "<html><body><h2>Failed to load URL " + HtmlEscape(failedUrl) + " with error " + HtmlEscape(errorText) +
         " (" + std::to_string(errorCode) + ").</h2></body></html>";
}

}  // namespace ostrel
