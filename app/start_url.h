// The choice of the page that the main window opens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/user_defaults.h"

namespace ostrel {

inline constexpr char kInitialUrlDefault[] = "initialUrl";

struct StartUrlInputs {
  std::uint64_t modifierFlags = 0;
  bool runTests = false;
  std::string bundlePath;
  std::function<bool(const std::string&)> fileExists;
  std::function<std::string(const std::string&)> fileUrlFromPath;
};

// Option (Alt) held removes the saved start page for good; Shift held means
// no start page at all; otherwise the saved page, unless tests are asked
// for or nothing is saved, when the bundle's test or index page is used if
// it exists.
std::optional<std::string> ChooseStartUrl(UserDefaults& defaults, const StartUrlInputs& inputs);

}  // namespace ostrel
