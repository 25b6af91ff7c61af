// A child process spoken to over its standard input and output. POSIX only;
// the child is bound to the shell's life.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace ostrel {

struct ChildProcess {
  pid_t pid = -1;
  // Writing end of the child's standard input, a stream socket, so a write
  // after the child has gone fails with EPIPE instead of raising SIGPIPE.
  int input = -1;
  // Reading end of the child's standard output, a pipe; non-blocking.
  int output = -1;
};

// Starts `executable` with `arguments` (argv[1] onwards). Its standard error
// is the shell's, every other descriptor of the shell is closed in it, and it
// is killed when the shell ends, however the shell ends. Answers 0, or the
// errno value that kept the program from running (the child is then gone).
int LaunchChild(const std::string& executable, const std::vector<std::string>& arguments, ChildProcess& child);

// Reads what is left of the child's output until it closes, for at most
// `patience`; answers what was read. The descriptor stays open.
std::string DrainChildOutput(const ChildProcess& child, std::chrono::milliseconds patience);

// Closes both descriptors and reaps the child: it gets `patience` to end
// after SIGTERM, then SIGKILL. The structure is reset.
void EndChild(ChildProcess& child, std::chrono::milliseconds patience);

}  // namespace ostrel
