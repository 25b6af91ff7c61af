/*
 * Prepares the product description for usage tracking, with a locale reduced from its POSIX name.
 */
#include "app/usage_start.h"

namespace ostrel {

std::string LocaleIdentifier(const std::string& posixLocale) {
  // Encoding and modifier are cut off before the comparison, so "C.UTF-8" becomes "C" and gives
  // "en_US_POSIX", as an empty name does.
  const std::string name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en_US_POSIX";
  return name;
}

UsageProduct ShellUsageProduct(const std::string& version, const std::string& localeIdentifier) {
  UsageProduct product;
  product.productName = "Zell";
  product.secondProductName = "Ostrel";
  product.version = version;
  product.secondVersion = version;
  product.locale = localeIdentifier;
  product.startMode = 0;
  product.further = 0;
  return product;
}

}  // namespace ostrel
