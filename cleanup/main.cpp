// cleanup: removes the installation folder named by the "installLocation"
// setting, says what it removed and what it refused, and exits with status 0.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command_line.h"
#include "install_location.h"
#include "installation_removal.h"
#include "location_guard.h"
#include "messages.h"

namespace {

void Print(std::FILE* stream, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(stream, "%s\n", line.c_str());
  std::fflush(stream);
}

void Run(int argc, char** argv) {
  const cleanup::CommandLine line = cleanup::ParseCommandLine(argc, argv);
  if (line.help) {
    std::fputs(cleanup::UsageText().c_str(), stdout);
    return;
  }
  if (line.version) {
    std::fputs(cleanup::VersionText().c_str(), stdout);
    return;
  }
  std::vector<std::string> ignored;
  for (const std::string& argument : line.ignored) ignored.push_back(cleanup::IgnoredLine(argument));
  Print(stderr, ignored);
  const auto location = cleanup::ResolveInstallLocation(line);
  if (!location) {
    Print(stderr, {cleanup::NoLocationLine()});
    return;
  }
  const cleanup::Lines lines =
      cleanup::ResultLines(cleanup::RemoveInstallation(*location, cleanup::ProtectedHomes()));
  Print(stdout, lines.out);
  Print(stderr, lines.err);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cleanup: stopped: %s\n", error.what());
  } catch (...) {
    std::fputs("cleanup: stopped by an unknown error\n", stderr);
  }
  // The installer that runs the tool reads its output, not its status.
  return 0;
}
