// What `ostrel --help` and `ostrel --version` print. Both are answered
// first thing in `main`: before the toolkit needs a display, before the
// settings file is opened, before a running shell is handed anything.
#pragma once

#include <string>

namespace ostrel {

enum class InformationRequest { None, Help, Version };

// The first of "-h", "--help", "-help", "--version" and "-version" among the
// switches. Arguments after "--" are documents, and the value of a setting
// for one run ("-name value") is a value, so neither asks for anything.
InformationRequest InformationRequestOf(int argc, const char* const* argv);

// The switches and settings, as the README's table lists them.
std::string HelpText();
// "ostrel 0.1.0": the program and the project's version.
std::string VersionText();

}  // namespace ostrel
