/*
 * Checks a text rewrite that turns each native function declaration into a variable bound by a
 * call to the named binder, tolerating odd spacing and collecting the declared names in source
 * order.
 */
#include <gtest/gtest.h>

#include "platform/engine/extension_source.h"

namespace ostrel {
namespace {

TEST(ExtensionSourceTest, RewritesEachDeclarationIntoABinding) {
  const std::string source =
      "var appshell;\n(function () {\n  native function ReadFile();\n  native  function\tGetHomeDir( ) ;\n"
      "  appshell.x = ReadFile;\n})();\n";
  std::vector<std::string> names;
  const std::string out = RewriteNativeDeclarations(source, "bind", &names);
  EXPECT_EQ(out,
            "var appshell;\n(function () {\n  var ReadFile = bind(\"ReadFile\");\n  var GetHomeDir = "
            "bind(\"GetHomeDir\");\n  appshell.x = ReadFile;\n})();\n");
  EXPECT_EQ(names, (std::vector<std::string>{"ReadFile", "GetHomeDir"}));
}

// The names list may be omitted, and text that merely resembles a declaration comes back byte for
// byte.
TEST(ExtensionSourceTest, LeavesOtherTextAlone) {
  const std::string source = "function nativeFunction() {}\nvar native = 1; // native function X(a);\n";
  EXPECT_EQ(RewriteNativeDeclarations(source, "bind"), source);
}

}  // namespace
}  // namespace ostrel
