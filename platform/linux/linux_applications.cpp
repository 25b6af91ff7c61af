/*
 * Finds, starts, watches and asks to quit desktop applications known by a bundle identifier. The
 * table maps an identifier to programs to look for in PATH and to executable names to look for
 * under the proc folder. Waiting is done with GLib main-loop sources: each process end or timer is
 * a source whose callback runs the caller's action, and the returned Registration owns those
 * sources. Destroying the registration cancels whatever has not fired yet, so the caller must keep
 * it for as long as it wants notices.
 */
#include "linux_applications.h"

#include <glib-unix.h>
#include <glib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace ostrel {
namespace {

// The pointer leads into the static table, so it stays valid for the life of the program; null
// means an unknown identifier.
const ApplicationEntry* FindEntry(const std::string& bundleIdentifier) {
  for (const ApplicationEntry& entry : ApplicationTable()) {
    if (bundleIdentifier == entry.bundleIdentifier) return &entry;
  }
  return nullptr;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The state letter of /proc/PID/stat, which follows the last ')'.
char ProcessState(const std::string& stat) {
  // The name in parentheses may itself hold spaces and parentheses, so the search runs from the
  // end: "42 (my) app) S 1" gives 'S'. Empty or cut-off text gives '?'.
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

// Arguments in /proc/PID/cmdline are separated by NUL bytes. Chromium starts its renderer and
// other child processes with a "--type=" argument; the match must be at the start of an argument,
// so a URL that merely contains the text does not count.
bool IsHelperProcess(const std::string& cmdline) {
  std::size_t start = 0;
  while (start < cmdline.size()) {
    std::size_t end = cmdline.find('\0', start);
    if (end == std::string::npos) end = cmdline.size();
    if (cmdline.compare(start, 7, "--type=") == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string ExecutableName(const std::string& exeLink) {
  std::error_code error;
  std::string target = std::filesystem::read_symlink(exeLink, error).string();
  if (error) return {};
  // The kernel adds this to the link when the file has been removed, as an update does under a
  // running browser. Left on, "chrome (deleted)" would match no process name.
  const std::string deleted = " (deleted)";
  if (target.size() > deleted.size() && target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0) {
    target.resize(target.size() - deleted.size());
  }
  return std::filesystem::path(target).filename().string();
}

// Needs at least one element, the program. True means that the program was started, not that it
// went on to succeed.
bool Spawn(const std::vector<std::string>& argv) {
  std::vector<gchar*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<gchar*>(arg.c_str()));
  args.push_back(nullptr);
  GError* error = nullptr;
  // Without DO_NOT_REAP_CHILD GLib reaps the child itself.
  const gboolean started = g_spawn_async(
      nullptr, args.data(), nullptr,
      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
      nullptr, nullptr, nullptr, &error);
  if (!started) {
    g_log("Ostrel", G_LOG_LEVEL_DEBUG, "cannot start %s: %s", argv[0].c_str(), error->message);
    g_error_free(error);
  }
  return started;
}

// A registration made of main-loop sources; removing them ends it. The
// action is copied before it runs, so it may end its own registration.
class SourceRegistration : public Registration {
 public:
  explicit SourceRegistration(std::function<void()> action)
      : action_(std::make_shared<std::function<void()>>(std::move(action))) {}
  // Removing a source calls Free, which deletes its Call, so no callback can reach `owner` after
  // this.
  ~SourceRegistration() override {
    for (guint id : sources_) g_source_remove(id);
  }
  SourceRegistration(const SourceRegistration&) = delete;
  SourceRegistration& operator=(const SourceRegistration&) = delete;

  // What one source carries: the way back to its registration, its own id for Run to forget, and
  // the descriptor it watches, or -1 for idle and timer sources.
  struct Call {
    SourceRegistration* owner;
    guint id = 0;
    int fd = -1;
  };

  // The caller owns the Call until a source takes it with Free as its destroy function.
  Call* NewCall() { return new Call{this}; }
  void Add(Call* call, guint id) {
    call->id = id;
    sources_.push_back(id);
  }
  static void Run(Call* call) {
    // The source is about to go: forget it before the action may end the
    // whole registration.
    auto& sources = call->owner->sources_;
    sources.erase(std::remove(sources.begin(), sources.end(), call->id), sources.end());
    // The action may destroy the owner, and with it the member that holds the function; this copy
    // keeps the function alive until it returns. Nothing after the call may touch `owner`.
    std::shared_ptr<std::function<void()>> action = call->owner->action_;
    (*action)();
  }
  static void Free(gpointer data) {
    auto* call = static_cast<Call*>(data);
    if (call->fd >= 0) close(call->fd);
    delete call;
  }

 private:
  std::shared_ptr<std::function<void()>> action_;
  std::vector<guint> sources_;
};

// A pidfd becomes readable when its process ends, works for processes that are not children, and
// does not pass to a later process with the same number. On failure errno tells ObserveTermination
// which way to go.
int OpenPidfd(ApplicationInstance pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

const std::vector<ApplicationEntry>& ApplicationTable() {
  // Debian's chromium counts as Chrome. Safari has no Linux application.
  static const std::vector<ApplicationEntry> table = {
      {"com.google.Chrome",
       {"google-chrome", "google-chrome-stable", "chromium"},
       {"chrome", "google-chrome", "google-chrome-stable", "chromium"}},
      {"com.apple.Safari", {}, {}},
  };
  return table;
}

// Answers the main processes of the application that belong to this user, in ascending order.
// Processes may end during the scan: a failed stat, an unreadable link or an empty stat file just
// skips the entry.
std::vector<ApplicationInstance> LinuxApplications::RunningInstances(const std::string& bundleIdentifier) {
  std::vector<ApplicationInstance> instances;
  const ApplicationEntry* entry = FindEntry(bundleIdentifier);
  if (entry == nullptr || entry->processNames.empty()) return instances;
  const uid_t self = getuid();
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(procRoot_, error)) {
    const std::string name = item.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const std::string dir = item.path().string();
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0 || info.st_uid != self) continue;
    const std::string executable = ExecutableName(dir + "/exe");
    if (std::find(entry->processNames.begin(), entry->processNames.end(), executable) == entry->processNames.end()) {
      continue;
    }
    const char state = ProcessState(ReadWhole(dir + "/stat"));
    // Zombies and dead processes still have a folder but no longer count as running.
    if (state == 'Z' || state == 'X' || state == '?') continue;
    if (IsHelperProcess(ReadWhole(dir + "/cmdline"))) continue;
    instances.push_back(std::atoi(name.c_str()));
  }
  std::sort(instances.begin(), instances.end());
  return instances;
}

// The table's order is the preference: the first program found in PATH wins. An entry without
// programs gives an empty string, as an unknown identifier does.
std::string LinuxApplications::InstalledApplication(const std::string& bundleIdentifier) {
  const ApplicationEntry* entry = FindEntry(bundleIdentifier);
  if (entry == nullptr) return {};
  for (const std::string& program : entry->programs) {
    if (gchar* path = g_find_program_in_path(program.c_str())) {
      std::string found = path;
      g_free(path);
      return found;
    }
  }
  return {};
}

bool LinuxApplications::Launch(const std::string& application, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{application};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Spawn(argv);
}

bool LinuxApplications::OpenURL(const std::string& bundleIdentifier, const std::string& url) {
  const std::string application = InstalledApplication(bundleIdentifier);
  // A running browser takes the URL from a second start of its program,
  // which hands it over and ends.
  return !application.empty() && Spawn({application, url});
}

void LinuxApplications::RequestQuit(ApplicationInstance instance) {
  // Zero and negative numbers would make kill signal whole groups of processes. SIGTERM only asks;
  // the end is learned through ObserveTermination.
  if (instance > 0) kill(static_cast<pid_t>(instance), SIGTERM);
}

// The action runs once for each watched process that ends while the registration lives, so with
// three instances it may run three times. It is not called from inside this function, even for a
// process already gone.
std::unique_ptr<Registration> LinuxApplications::ObserveTermination(
    const std::vector<ApplicationInstance>& instances, std::function<void()> terminated) {
  auto registration = std::make_unique<SourceRegistration>(std::move(terminated));
  for (ApplicationInstance instance : instances) {
    SourceRegistration::Call* call = registration->NewCall();
    call->fd = OpenPidfd(instance);
    if (call->fd >= 0) {
      const guint id = g_unix_fd_add_full(
          G_PRIORITY_DEFAULT, call->fd, G_IO_IN,
          [](gint, GIOCondition, gpointer data) -> gboolean {
            SourceRegistration::Run(static_cast<SourceRegistration::Call*>(data));
            return G_SOURCE_REMOVE;
          },
          call, SourceRegistration::Free);
      // Recording the id lets the registration cancel this watch; the descriptor is closed when
      // the source goes.
      registration->Add(call, id);
    } else if (errno == ESRCH) {
      // Gone already: the notice comes on the next turn of the loop.
      const guint id = g_idle_add_full(
          G_PRIORITY_DEFAULT,
          [](gpointer data) -> gboolean {
            SourceRegistration::Run(static_cast<SourceRegistration::Call*>(data));
            return G_SOURCE_REMOVE;
          },
          call, SourceRegistration::Free);
      registration->Add(call, id);
    } else {
      // No pidfd for this process: only the timer will end the wait.
      g_log("Ostrel", G_LOG_LEVEL_DEBUG, "cannot watch process %d: %s", instance, g_strerror(errno));
      // No source took this Call, so it is freed by hand.
      SourceRegistration::Free(call);
    }
  }
  return registration;
}

std::unique_ptr<Registration> LinuxApplications::StartTimer(double seconds, std::function<void()> fired) {
  auto registration = std::make_unique<SourceRegistration>(std::move(fired));
  SourceRegistration::Call* call = registration->NewCall();
  // The delay is cut to whole milliseconds: 1.5 gives 1500 and 0.0004 gives 0. `seconds` must not
  // be negative, as the target type is unsigned.
  const guint id = g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(seconds * 1000.0),
      [](gpointer data) -> gboolean {
        SourceRegistration::Run(static_cast<SourceRegistration::Call*>(data));
        return G_SOURCE_REMOVE;
      },
      call, SourceRegistration::Free);
  registration->Add(call, id);
  return registration;
}

}  // namespace ostrel
