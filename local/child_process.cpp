#include "local/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace ostrel {
namespace {

using Clock = std::chrono::steady_clock;

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void BecomeChild(pid_t parent, int input, int output, int errorPipe, const char* path, char* const* argv) {
  // Killed with the shell, even by SIGKILL. The check after it catches a
  // shell that ended before the request was made.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) {
    const int error = errno;
    (void)!write(errorPipe, &error, sizeof error);
    _exit(127);
  }
  // Nothing else of the shell (listening sockets, display connection) is
  // handed on; the error pipe closes by itself when exec succeeds.
  const unsigned first = STDERR_FILENO + 1;
  const unsigned kept = static_cast<unsigned>(errorPipe);
  if ((kept > first && close_range(first, kept - 1, 0) != 0) || close_range(kept + 1, ~0U, 0) != 0) {
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
      if (fd != errorPipe) close(fd);
    }
  }
  execv(path, argv);
  const int error = errno;
  (void)!write(errorPipe, &error, sizeof error);
  _exit(127);
}

}  // namespace

int LaunchChild(const std::string& executable, const std::vector<std::string>& arguments, ChildProcess& child) {
  child = ChildProcess{};
  std::vector<std::string> strings;
  strings.push_back(executable);
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  int errorPipe[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return errno;
  if (pipe2(output, O_CLOEXEC) != 0 || pipe2(errorPipe, O_CLOEXEC) != 0) {
    const int error = errno;
    for (int* fd : {&input[0], &input[1], &output[0], &output[1], &errorPipe[0], &errorPipe[1]}) CloseIfOpen(*fd);
    return error;
  }

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) BecomeChild(parent, input[1], output[1], errorPipe[1], strings[0].c_str(), argv.data());
  const int forkError = errno;
  CloseIfOpen(input[1]);
  CloseIfOpen(output[1]);
  CloseIfOpen(errorPipe[1]);
  if (pid < 0) {
    CloseIfOpen(input[0]);
    CloseIfOpen(output[0]);
    CloseIfOpen(errorPipe[0]);
    return forkError;
  }

  // The error pipe closes without a word when exec succeeds.
  int execError = 0;
  ssize_t got;
  do {
    got = read(errorPipe[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  CloseIfOpen(errorPipe[0]);
  if (got == static_cast<ssize_t>(sizeof execError)) {
    CloseIfOpen(input[0]);
    CloseIfOpen(output[0]);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return execError != 0 ? execError : ENOEXEC;
  }

  fcntl(output[0], F_SETFL, fcntl(output[0], F_GETFL) | O_NONBLOCK);
  child.pid = pid;
  child.input = input[0];
  child.output = output[0];
  return 0;
}

std::string DrainChildOutput(const ChildProcess& child, std::chrono::milliseconds patience) {
  std::string collected;
  if (child.output < 0) return collected;
  const auto deadline = Clock::now() + patience;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(child.output, buffer, sizeof buffer);
    if (got > 0) {
      collected.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd entry{child.output, POLLIN, 0};
    poll(&entry, 1, static_cast<int>(left.count()));
  }
  return collected;
}

void EndChild(ChildProcess& child, std::chrono::milliseconds patience) {
  CloseIfOpen(child.input);
  CloseIfOpen(child.output);
  if (child.pid <= 0) return;
  const auto deadline = Clock::now() + patience;
  kill(child.pid, SIGTERM);
  for (;;) {
    const pid_t done = waitpid(child.pid, nullptr, WNOHANG);
    if (done == child.pid || (done < 0 && errno != EINTR)) break;
    if (Clock::now() >= deadline) {
      kill(child.pid, SIGKILL);
      while (waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  child.pid = -1;
}

}  // namespace ostrel
