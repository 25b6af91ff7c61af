// A child process spoken to over its standard input and output. POSIX only;
// the child and everything it starts are bound to the shell's life.
//
// The shell does not start the program itself but a keeper: a copy of the
// shell made by fork, which closes everything of the shell's, becomes the
// child subreaper of what it starts, and starts the program as the leader of
// a process group of its own. The keeper ends the whole group, and every
// process of it that left the group (whose orphans come back to the keeper),
// when the program ends, when the shell asks it to, and when the shell dies,
// even by SIGKILL (the kernel tells the keeper). The program's own children
// therefore never outlive the shell.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace ostrel {

struct ChildProcess {
  // The keeper, the shell's own child.
  pid_t pid = -1;
  // The program the keeper started, the leader of its process group.
  pid_t program = -1;
  // Writing end of the program's standard input, a stream socket, so a
  // write after the program has gone fails with EPIPE instead of raising
  // SIGPIPE.
  int input = -1;
  // Reading end of the program's standard output, a pipe; non-blocking.
  int output = -1;
};

// How long the keeper lets the program's group end after SIGTERM before it
// kills what is left.
inline constexpr std::chrono::milliseconds kKeeperPatience{1500};

// Starts `executable` with `arguments` (argv[1] onwards) under a keeper. Its
// standard error is the shell's and every other descriptor of the shell is
// closed in it. Answers 0, or the errno value that kept the program from
// running (the keeper is then gone too).
int LaunchChild(const std::string& executable, const std::vector<std::string>& arguments, ChildProcess& child);

// Reads what is left of the child's output until it closes, for at most
// `patience`; answers what was read. The descriptor stays open.
std::string DrainChildOutput(const ChildProcess& child, std::chrono::milliseconds patience);

// Closes both descriptors, asks the keeper to end the program and all it
// started, and reaps the keeper: it gets `patience` (longer than
// kKeeperPatience) after SIGTERM, then SIGKILL. The structure is reset.
void EndChild(ChildProcess& child, std::chrono::milliseconds patience);

}  // namespace ostrel
