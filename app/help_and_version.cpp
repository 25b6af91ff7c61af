/*
 * Finds out whether a launch asks for help or the version, and builds the text for each. The scan
 * reads nothing but the arguments, so it can run before anything else is set up. It must skip
 * setting values by the same rule as DocumentPathsFromArguments, or the two would disagree on what
 * an argument is.
 */
#include "help_and_version.h"

#include "document_arguments.h"
#include "platform/engine/command_line.h"

#ifndef OSTREL_VERSION
#error "OSTREL_VERSION must name the project's version"
#endif

namespace ostrel {

// The first request wins: "--version -h" gives Version. In "-initialUrl --help" the second
// argument is the setting's value, so the result is None.
InformationRequest InformationRequestOf(int argc, const char* const* argv) {
  SwitchSyntax syntax;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] != nullptr ? argv[i] : "";
    const SwitchSyntax::Kind kind = syntax.Classify(arg);
    if (kind == SwitchSyntax::Kind::EndOfSwitches) break;
    if (kind != SwitchSyntax::Kind::Switch) continue;
    if (arg == "-h" || arg == "--help" || arg == "-help") return InformationRequest::Help;
    if (arg == "--version" || arg == "-version") return InformationRequest::Version;
    // Steps over the setting's value. If the setting is the last argument, the index passes argc
    // and the loop simply ends.
    if (StartsSettingForOneRun(arg)) ++i;
  }
  return InformationRequest::None;
}

// Kept in step by hand: the switch names match those in ApplyCommandLineSettings and
// IsShellSwitch, and 9236 repeats kDefaultRemoteDebuggingPort.
std::string HelpText() {
  return "Usage: ostrel [SWITCH...] [DOCUMENT...]\n"
         "Starts Zell Ostrel, a web-design application. The documents named are handed\n"
         "to its page; while Ostrel runs, a later launch hands its documents to it.\n"
         "\n"
         "A switch is written --name=value or --name (one leading hyphen works too);\n"
         "-- ends the switches.\n"
         "  --cache-path=DIR           keep the engine's site data in DIR/data and its\n"
         "                             cache in DIR/cache\n"
         "  --run-tests                open the page's test suite and keep nothing on disk\n"
         "  --remote-debugging-port=N  start WebKit's inspector server on 127.0.0.1:N\n"
         "                             (1 to 65535; given empty: 9236); it has no\n"
         "                             authentication\n"
         "  --log-file=PATH, --log-severity=LEVEL, --javascript-flags=FLAGS\n"
         "                             read and kept; WebKitGTK has no counterpart\n"
         "  -h, --help                 print this help and exit\n"
         "  --version                  print the version and exit\n"
         "\n"
         "A setting is given for one run as -name value, for example\n"
         "  -initialUrl file:///path/page.html   the start page of this run\n"
         "\n"
         "Files:\n"
         "  ${XDG_CONFIG_HOME:-~/.config}/ostrel/ostrel.defaults   stored settings\n"
         "  ${XDG_DATA_HOME:-~/.local/share}/Korvo/Ostrel/cef_data/data   site data\n"
         "  ${XDG_CACHE_HOME:-~/.cache}/ostrel   the engine's cache\n"
         "See ostrel(1) for the rest.\n";
}

// Starting from a std::string makes the plus signs concatenate; two bare literals could not be
// added.
std::string VersionText() { return std::string("ostrel ") + OSTREL_VERSION + "\n"; }

}  // namespace ostrel
