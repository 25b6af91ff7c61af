/*
 * Walks the regex matches once from left to right, copying the text between them unchanged and
 * writing a generated statement in place of each.
 */
#include "extension_source.h"

#include <regex>

namespace ostrel {

std::string RewriteNativeDeclarations(const std::string& source, const std::string& binderName,
                                      std::vector<std::string>* declaredNames) {
  static const std::regex kDeclaration(R"(\bnative\s+function\s+([A-Za-z_$][A-Za-z0-9_$]*)\s*\(\s*\)\s*;)");
  std::string out;
  auto last = source.cbegin();
  for (std::sregex_iterator it(source.begin(), source.end(), kDeclaration), end; it != end; ++it) {
    const std::smatch& match = *it;
    const std::string name = match[1].str();
    out.append(last, match[0].first);
    out += "var " + name + " = " + binderName + "(\"" + name + "\");";
    // Appends in source order, repeats included, without clearing the vector.
    if (declaredNames != nullptr) declaredNames->push_back(name);
    last = match[0].second;
  }
  // With no match, last is still the beginning, so the whole source is copied.
  out.append(last, source.cend());
  return out;
}

}  // namespace ostrel
