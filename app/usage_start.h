// What the shell tells the usage frameworks when it starts tracking.
#pragma once

#include <string>

#include "usage/usage_logger.h"

namespace ostrel {

// The locale identifier of a POSIX locale name: "de_DE.UTF-8@euro" gives
// "de_DE"; the C and POSIX locales give "en_US_POSIX".
std::string LocaleIdentifier(const std::string& posixLocale);

// "Zell", "Ostrel", the version twice, the locale, start mode 0, 0, and no
// frameworks folder or edition tag of its own.
UsageProduct ShellUsageProduct(const std::string& version, const std::string& localeIdentifier);

}  // namespace ostrel
