#include "local/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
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

// Everything from here to LaunchChild runs in the keeper or in the program
// before its exec, in a copy of a process whose other threads may have held
// locks at the fork: async-signal-safe calls only, no allocation.

// What the keeper tells the shell once the program has started or failed.
struct LaunchReport {
  pid_t program;
  int error;
};

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t sent = write(fd, bytes, size);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return;
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
}

// Closes every descriptor above standard error except those in `keep`
// (ascending).
void CloseAllBut(const int* keep, int count) {
  unsigned from = STDERR_FILENO + 1;
  bool ranged = true;
  for (int k = 0; k < count && ranged; ++k) {
    const unsigned kept = static_cast<unsigned>(keep[k]);
    if (kept < from) continue;
    if (kept > from && close_range(from, kept - 1, 0) != 0) ranged = false;
    from = kept + 1;
  }
  if (ranged && close_range(from, ~0U, 0) == 0) return;
  for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
    bool kept = false;
    for (int k = 0; k < count; ++k) kept = kept || keep[k] == fd;
    if (!kept) close(fd);
  }
}

// The program's side, from the keeper's fork to exec.
[[noreturn]] void BecomeProgram(pid_t keeper, int input, int output, int execPipe, const char* path,
                                char* const* argv) {
  // The leader of a group of its own, so that the keeper can end it with
  // all it starts; killed with the keeper, even by SIGKILL.
  setpgid(0, 0);
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != keeper) _exit(127);
  // The shell's handlers never run here: back to the defaults before any
  // signal is let through.
  for (int number = 1; number < NSIG; ++number) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) != 0) continue;
    if (number == SIGPIPE || (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN)) {
      struct sigaction plain {};
      plain.sa_handler = SIG_DFL;
      sigaction(number, &plain, nullptr);
    }
  }
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) {
    const int error = errno;
    WriteAll(execPipe, &error, sizeof error);
    _exit(127);
  }
  // The exec pipe closes by itself when exec succeeds.
  const int keep[] = {execPipe};
  CloseAllBut(keep, 1);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execv(path, argv);
  const int error = errno;
  WriteAll(execPipe, &error, sizeof error);
  _exit(127);
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

// Sends SIGKILL to every child the keeper has now: the program and, the
// keeper being their subreaper, the orphans of its group's processes.
// Answers false when the list cannot be read.
bool KillEveryChild() {
  const int fd = open("/proc/thread-self/children", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  ssize_t got;
  pid_t pid = 0;
  bool inNumber = false;
  for (;;) {
    got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t k = 0; k < got; ++k) {
      const char c = buffer[k];
      if (c >= '0' && c <= '9') {
        pid = pid * 10 + (c - '0');
        inNumber = true;
      } else {
        if (inNumber && pid > 0) kill(pid, SIGKILL);
        pid = 0;
        inNumber = false;
      }
    }
  }
  if (inNumber && pid > 0) kill(pid, SIGKILL);
  close(fd);
  return got == 0;
}

// Reaps the keeper's other children (orphans that came back to it) that
// have ended; the program's own end is left to be seen.
void ReapOrphans(pid_t program) {
  for (;;) {
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) return;
    if (info.si_pid == program) return;
    waitpid(info.si_pid, nullptr, 0);
  }
}

bool ProgramEnded(pid_t program) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(program), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == program;
}

long long NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Watches the program until it ends, or until the keeper is asked to end it
// (by the shell, or by the kernel when the shell dies) and its group had
// kKeeperPatience to go; then kills what is left and ends with the
// program's exit code.
[[noreturn]] void SuperviseProgram(pid_t program) {
  sigset_t wanted;
  sigemptyset(&wanted);
  for (int number : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&wanted, number);
  bool ending = false;
  long long deadline = 0;
  for (;;) {
    // A program that has ended stays a zombie until it is reaped below, so
    // its group id cannot be taken by another process meanwhile.
    if (ProgramEnded(program)) break;
    ReapOrphans(program);
    siginfo_t info{};
    int taken;
    if (!ending) {
      taken = sigwaitinfo(&wanted, &info);
    } else {
      const long long left = deadline - NowMilliseconds();
      if (left <= 0) break;
      const timespec wait{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000};
      taken = sigtimedwait(&wanted, &info, &wait);
    }
    if (taken > 0 && taken != SIGCHLD && !ending) {
      ending = true;
      deadline = NowMilliseconds() + kKeeperPatience.count();
      kill(-program, SIGTERM);
    }
  }
  // Nothing of the group stays, nor anything that left it.
  kill(-program, SIGKILL);
  int programStatus = 0;
  for (;;) {
    const bool listed = KillEveryChild();
    int status = 0;
    const pid_t done = waitpid(-1, &status, listed ? 0 : WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) break;
    if (done == program) programStatus = status;
  }
  _exit(ExitCodeOf(programStatus));
}

// The keeper's side, from the shell's fork on. All signals are blocked: it
// takes the ones it wants with sigwaitinfo.
[[noreturn]] void RunKeeper(pid_t shell, int input, int output, int reportPipe, const char* path,
                            char* const* argv) {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &defaultAction, nullptr);
  // Told when the shell dies, however it dies; the check after the request
  // catches a shell that was already gone.
  if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != shell) _exit(127);
  // Orphans of the program's processes come back here rather than to init.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  // Nothing of the shell's (listening sockets, the display connection) is
  // held here or handed on.
  int keep[] = {input, output, reportPipe};
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      if (keep[b] < keep[a]) {
        const int t = keep[a];
        keep[a] = keep[b];
        keep[b] = t;
      }
    }
  }
  CloseAllBut(keep, 3);

  LaunchReport report{-1, 0};
  int execPipe[2];
  if (pipe2(execPipe, O_CLOEXEC) != 0) {
    report.error = errno;
    WriteAll(reportPipe, &report, sizeof report);
    _exit(127);
  }
  const pid_t keeper = getpid();
  const pid_t program = fork();
  if (program == 0) BecomeProgram(keeper, input, output, execPipe[1], path, argv);
  report.error = errno;
  close(execPipe[1]);
  close(input);
  close(output);
  if (program < 0) {
    WriteAll(reportPipe, &report, sizeof report);
    _exit(127);
  }
  setpgid(program, program);
  report.program = program;
  report.error = 0;
  int execError = 0;
  ssize_t got;
  do {
    got = read(execPipe[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(execPipe[0]);
  if (got == static_cast<ssize_t>(sizeof execError)) report.error = execError != 0 ? execError : ENOEXEC;
  WriteAll(reportPipe, &report, sizeof report);
  close(reportPipe);
  if (report.error != 0) {
    while (waitpid(program, nullptr, 0) < 0 && errno == EINTR) {
    }
    _exit(127);
  }
  SuperviseProgram(program);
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
  int reportPipe[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return errno;
  if (pipe2(output, O_CLOEXEC) != 0 || pipe2(reportPipe, O_CLOEXEC) != 0) {
    const int error = errno;
    for (int* fd : {&input[0], &input[1], &output[0], &output[1], &reportPipe[0], &reportPipe[1]}) CloseIfOpen(*fd);
    return error;
  }

  // No handler of the shell's may run in the keeper (GLib's would tell the
  // shell's main loop of a signal the keeper got): signals stay blocked
  // across the fork, and in the keeper for good.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) RunKeeper(parent, input[1], output[1], reportPipe[1], strings[0].c_str(), argv.data());
  const int forkError = errno;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  CloseIfOpen(input[1]);
  CloseIfOpen(output[1]);
  CloseIfOpen(reportPipe[1]);
  if (pid < 0) {
    CloseIfOpen(input[0]);
    CloseIfOpen(output[0]);
    CloseIfOpen(reportPipe[0]);
    return forkError;
  }

  LaunchReport report{-1, ECHILD};
  std::size_t have = 0;
  while (have < sizeof report) {
    const ssize_t got = read(reportPipe[0], reinterpret_cast<char*>(&report) + have, sizeof report - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  CloseIfOpen(reportPipe[0]);
  if (have < sizeof report) report = {-1, ECHILD};
  if (report.error != 0 || report.program <= 0) {
    CloseIfOpen(input[0]);
    CloseIfOpen(output[0]);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return report.error != 0 ? report.error : ECHILD;
  }

  fcntl(output[0], F_SETFL, fcntl(output[0], F_GETFL) | O_NONBLOCK);
  child.pid = pid;
  child.program = report.program;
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
  child.program = -1;
}

}  // namespace ostrel
