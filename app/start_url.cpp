/*
 * Picks the start page from the held modifier keys, the saved default and the bundle's own pages.
 */
#include "start_url.h"

#include "platform/desktop/keyboard.h"

namespace ostrel {

std::optional<std::string> ChooseStartUrl(UserDefaults& defaults, const StartUrlInputs& inputs) {
  // The two keys are tested separately, so holding both clears the saved page and also returns
  // none.
  if (inputs.modifierFlags & kModifierAlternate) defaults.SetUrl(kInitialUrlDefault, std::nullopt);
  if (inputs.modifierFlags & kModifierShift) return std::nullopt;

  std::optional<std::string> url = defaults.GetUrl(kInitialUrlDefault);
  if (inputs.runTests || !url) {
    const std::string page = inputs.bundlePath + (inputs.runTests ? "/Contents/www/ostrel/test/index.html"
                                                                  : "/Contents/www/ostrel/index.html");
    // If the page is missing, url keeps its value: a test run then falls back to the saved page,
    // if there is one.
    if (inputs.fileExists(page)) url = inputs.fileUrlFromPath(page);
  }
  return url;
}

}  // namespace ostrel
