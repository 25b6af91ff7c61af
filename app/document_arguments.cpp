/*
 * Sorts a launch's arguments into switches, settings for one run and documents, and decides
 * whether the launch may share a running instance. One SwitchSyntax object classifies a whole
 * argument list, in order.
 */
#include "document_arguments.h"

#include "platform/engine/command_line.h"

namespace ostrel {
namespace {

// The shell's own switches, which may also be written with one hyphen.
bool IsShellSwitch(const std::string& name) {
  // Names stand without their hyphen. Were "run-tests" not listed, "-run-tests a.html" would count
  // as a setting and a.html would be lost as its value.
  static const char* const kSwitches[] = {"cache-path", "log-file", "log-severity", "javascript-flags",
                                          "remote-debugging-port", "run-tests", "h", "help", "version"};
  for (const char* known : kSwitches) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace

bool StartsSettingForOneRun(const std::string& arg) {
  // The length test rules out a lone "-", which has no name.
  return arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && arg.find('=') == std::string::npos &&
         !IsShellSwitch(arg.substr(1));
}

std::vector<std::string> DocumentPathsFromArguments(int argc, const char* const* argv,
                                                    const std::string& workingDirectory) {
  std::vector<std::string> paths;
  SwitchSyntax syntax;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] != nullptr ? argv[i] : "";
    const SwitchSyntax::Kind kind = syntax.Classify(arg);
    if (kind == SwitchSyntax::Kind::EndOfSwitches) continue;
    if (kind == SwitchSyntax::Kind::Switch) {
      // A setting's value is not a document, nor a switch.
      if (StartsSettingForOneRun(arg)) ++i;
      continue;
    }
    if (arg.empty()) continue;
    // With /home/u as working directory, a.html becomes /home/u/a.html. Parts such as ".." are not
    // resolved.
    paths.push_back(arg[0] == '/' || workingDirectory.empty() ? arg : workingDirectory + "/" + arg);
  }
  return paths;
}

bool SharesTheRunningInstance(int argc, const char* const* argv) {
  CommandLine commandLine;
  commandLine.InitFromArgv(argc, argv);
  return !commandLine.HasSwitch("run-tests") && !commandLine.HasSwitch("cache-path");
}

}  // namespace ostrel
