// Names of parameterised test cases made from the text a case is about:
// letters and digits stay, every other character becomes a short word, so
// names are readable, valid and the same from build to build.
#pragma once

#include <cctype>
#include <string>

namespace ostrel_test {

inline std::string CaseName(const std::string& text) {
  if (text.empty()) return "Empty";
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
      continue;
    }
    switch (c) {
      case '/': name += "Slash"; break;
      case '.': name += "Dot"; break;
      case '~': name += "Tilde"; break;
      case '-': name += "Dash"; break;
      case ' ': name += "Space"; break;
      case '=': name += "Eq"; break;
      case '{': name += "Open"; break;
      case '}': name += "Close"; break;
      default: name += "X"; break;
    }
  }
  return name;
}

}  // namespace ostrel_test
