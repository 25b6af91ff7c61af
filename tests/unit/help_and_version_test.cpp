/*
 * Checks how a command line is searched for a help or version request, and that these switches are
 * kept apart from settings for one run and from document paths. The three readings must agree on
 * which arguments are switches, values or documents, since they look at the same argv. The
 * produced texts are checked for their content as well.
 */
#include "app/document_arguments.h"
#include "app/help_and_version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel {
namespace {

TEST(HelpAndVersionTest, TheFirstHelpOrVersionSwitchIsTheRequest) {
  // The scan goes left to right and the first match wins. A setting consumes the argument after
  // it, so in "-initialUrl -h --version" the -h is a value and the answer is Version. After "--"
  // everything is a document.
  const struct {
    std::vector<const char*> argv;
    InformationRequest request;
  } cases[] = {
      {{"ostrel"}, InformationRequest::None},
      {{"ostrel", "a.ostl"}, InformationRequest::None},
      {{"ostrel", "-h"}, InformationRequest::Help},
      {{"ostrel", "--help"}, InformationRequest::Help},
      {{"ostrel", "-help"}, InformationRequest::Help},
      {{"ostrel", "--version"}, InformationRequest::Version},
      {{"ostrel", "-version"}, InformationRequest::Version},
      {{"ostrel", "a.ostl", "--cache-path=/c", "-h", "b.ostl"}, InformationRequest::Help},
      {{"ostrel", "--version", "--help"}, InformationRequest::Version},
      {{"ostrel", "-h", "--version"}, InformationRequest::Help},
      // Documents of those names, and a setting's value.
      {{"ostrel", "--", "--help"}, InformationRequest::None},
      {{"ostrel", "-initialUrl", "-h"}, InformationRequest::None},
      {{"ostrel", "-initialUrl", "-h", "--version"}, InformationRequest::Version},
      // Not the same switches.
      {{"ostrel", "--h"}, InformationRequest::None},
      {{"ostrel", "--help=x"}, InformationRequest::None},
      {{"ostrel", "-V"}, InformationRequest::None},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const char* arg : c.argv) name += std::string(arg) + " ";
    EXPECT_EQ(InformationRequestOf(static_cast<int>(c.argv.size()), c.argv.data()), c.request) << name;
  }
}

// If -h started a setting, it would swallow a.ostl as its value and the document would not be
// opened.
TEST(HelpAndVersionTest, HelpIsNoSettingForOneRun) {
  const std::pair<const char*, bool> cases[] = {
      {"-initialUrl", true}, {"-h", false},         {"-help", false},      {"-version", false},
      {"--help", false},     {"-run-tests", false}, {"-cache-path", false}, {"-a=b", false},
      {"-", false},          {"a", false},
  };
  for (const auto& [arg, starts] : cases) EXPECT_EQ(StartsSettingForOneRun(arg), starts) << arg;
  const char* argv[] = {"ostrel", "-h", "a.ostl"};
  EXPECT_EQ(DocumentPathsFromArguments(3, argv, "/w"), (std::vector<std::string>{"/w/a.ostl"}));
}

// Help is searched for fragments, so its wording can change freely as long as each of these stays
// in it.
TEST(HelpAndVersionTest, TextsNameTheProgramItsVersionAndEverySwitch) {
  EXPECT_EQ(VersionText(), std::string("ostrel ") + OSTREL_VERSION + "\n");
  const std::string help = HelpText();
  for (const char* expected : {"Usage: ostrel", "--cache-path=DIR", "--run-tests", "--remote-debugging-port=N",
                               "--log-file=PATH", "--log-severity=LEVEL", "--javascript-flags=FLAGS", "-h, --help",
                               "--version", "-initialUrl", "ostrel.defaults", "XDG_CACHE_HOME"}) {
    EXPECT_NE(help.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace ostrel
