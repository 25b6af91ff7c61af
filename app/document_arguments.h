// Documents named on the command line, as a desktop entry's %F passes them.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

// True for "-name", the first half of a setting for one run "-name value":
// one hyphen, no "=", and not one of the shell's own switches (which may be
// written with one hyphen too) nor "-h", "-help" or "-version".
bool StartsSettingForOneRun(const std::string& arg);

// The plain arguments of `argv`, made absolute against `workingDirectory`.
// Switches ("--name", "--name=value", "-name=value") are skipped, and so is
// a settings pair "-name value" (unless "-name" is one of the shell's own
// switches); after "--" every argument is a document.
std::vector<std::string> DocumentPathsFromArguments(int argc, const char* const* argv,
                                                    const std::string& workingDirectory);

// False for a launch that must run on its own rather than hand its documents
// to a shell already running, or take those of later launches: one that runs
// the page's tests ("--run-tests") or keeps its own cache ("--cache-path").
bool SharesTheRunningInstance(int argc, const char* const* argv);

}  // namespace ostrel
