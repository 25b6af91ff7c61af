/*
 * Builds small file trees, records them as maps that can be compared, mounts over them in a
 * private mount namespace and runs the cleanup tool as a child process. A typical test makes a
 * tree, takes a Snapshot, calls RunTool and compares a second Snapshot with the first, less what
 * Without takes out. RunTool prepares arguments, environment and the seccomp filter before it
 * forks, so that the child makes little more than system calls before execve. The file helpers
 * throw on failure, whereas the mounts report through mounted() so that a test can skip.
 */
#include "test_support.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace cleanup_test {
namespace {

// Exit status of a child that could not install the trap. It differs from 126 (working directory
// not entered) and 127 (execve failed). With the trap on, a tool that itself exited with 125 would
// be mistaken for this.
constexpr int kTrapUnavailableStatus = 125;

#if defined(__x86_64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#else
// No known architecture: Install refuses, so the tool is not started without the trap it was asked
// to have.
constexpr unsigned kAuditArch = 0;
#endif

// A seccomp filter that kills the process on any call that removes a name from
// a directory, so a tool that should refuse can be run with no risk at all.
struct RemovalTrap {
    std::vector<sock_filter> code;
    // Points into the buffer of code, so code must not change after the constructor, and a copy of
    // this object would still point at the original's buffer.
    sock_fprog program{};

    RemovalTrap() {
        const sock_filter kill = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
        // System call numbers mean something only for one architecture. A match jumps over the
        // next instruction; anything else falls into the kill.
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0));
        code.push_back(kill);
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
        // These calls report the same architecture as ordinary x86-64 ones but carry this bit in
        // their number, so the comparisons below would miss them. Numbers below it skip the kill.
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1));  // x32 calls
        code.push_back(kill);
#endif
        // Exists on both architectures, while unlink and rmdir are missing on aarch64, hence the
        // #ifdefs.
        std::vector<long> trapped{SYS_unlinkat};
#ifdef SYS_unlink
        trapped.push_back(SYS_unlink);
#endif
#ifdef SYS_rmdir
        trapped.push_back(SYS_rmdir);
#endif
        for (const long number : trapped) {
            // An equal number falls into the kill, any other skips it and meets the next pair. On
            // x86-64 unlink is 87: it passes the pair for unlinkat (263) and is caught by the
            // second.
            code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1));
            code.push_back(kill);
        }
        code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        // Set only after the last push_back, because a growing vector moves its buffer.
        program.len = static_cast<unsigned short>(code.size());
        program.filter = code.data();
    }

    // Runs in the forked child: only system calls.
    bool Install() const {
        if (kAuditArch == 0) return false;
        // Lets a process without privileges install a filter; the kernel would otherwise demand
        // CAP_SYS_ADMIN.
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
        return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
    }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Builds the null-terminated array that execve expects. The pointers lead into STRINGS, which must
// outlive the result and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

void MakeDir(const std::string& path) { fs::create_directories(path); }

void MakeSymlink(const std::string& target, const std::string& link) { fs::create_symlink(target, link); }

bool Exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

// The iterator does not descend into linked folders by default, so a link to itself or to "/" is
// one entry and cannot lead out of the tree.
std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        const std::string relative = path.lexically_relative(root).string();  // links stay unresolved
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_symlink(status)) entries[relative] = "link -> " + fs::read_symlink(path).string();
        else if (fs::is_directory(status)) entries[relative] = "dir";
        else entries[relative] = "file: " + ReadAll(path.string());
    }
    return entries;
}

std::map<std::string, std::string> Without(std::map<std::string, std::string> snapshot,
                                           const std::string& relative) {
    // The added slash keeps neighbours apart: taking out "sub" also drops "sub/b.txt" but leaves
    // "subway".
    std::erase_if(snapshot, [&](const auto& entry) {
        return entry.first == relative || entry.first.starts_with(relative + "/");
    });
    return snapshot;
}

namespace {

// A mount namespace of this process's own, so nothing mounted here is seen
// outside the test.
bool OwnMountNamespace() {
    // A new namespace inherits how mounts propagate, so "/" and all below it are made private
    // before anything is mounted. Each call makes another namespace that starts as a copy of the
    // current one, so earlier mounts stay visible.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

BindMount::BindMount(const std::string& source, const std::string& target) : target_(target) {
    // Nothing is mounted unless the namespace is private. Without MS_REC, file systems mounted
    // below SOURCE do not come along.
    mounted_ = OwnMountNamespace() && ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

BindMount::~BindMount() {
    // MNT_DETACH takes the mount out of the tree even while something still uses it.
    if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
}

TmpfsMount::TmpfsMount(const std::string& target) : target_(target) {
    mounted_ = OwnMountNamespace() && ::mount("ostrel-test", target.c_str(), "tmpfs", 0, "size=4m,mode=0755") == 0;
}

TmpfsMount::~TmpfsMount() {
    if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
}

void MakeBundle(const std::string& path) {
    MakeDir(path + "/Contents/MacOS/node_installs");
    MakeDir(path + "/Contents/Resources/empty");
    MakeDir(path + "/Contents/Frameworks");
    WriteFile(path + "/Contents/MacOS/ostrel", "program");
    WriteFile(path + "/Contents/MacOS/node_installs/node_ostrel", "launcher");
    WriteFile(path + "/Contents/Resources/.hidden", "hidden");
    WriteFile(path + "/Contents/Frameworks/module.so", "module");
}

void MakeInstallFolder(const std::string& path) {
    MakeBundle(path + "/Ostrel.app");
    WriteFile(path + "/cleanup", "tool");
}

ToolResult RunTool(const ToolRun& run) {
    static const RemovalTrap trap;
    TempDir outputs;
    const std::string outPath = outputs.path() + "/stdout";
    const std::string errPath = outputs.path() + "/stderr";
    // The tool writes to files, so it cannot block on a full pipe that nobody reads. O_CLOEXEC
    // closes these descriptors at execve; the copies made by dup2 do not inherit the flag and stay
    // open.
    const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int inFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (outFd < 0 || errFd < 0 || inFd < 0) throw std::runtime_error("cannot open output files");

    std::vector<std::string> argumentStrings{CLEANUP_PATH};
    argumentStrings.insert(argumentStrings.end(), run.arguments.begin(), run.arguments.end());
    // The tool gets exactly these variables and nothing from the test's own environment.
    std::vector<std::string> environmentStrings = run.environment;
    std::vector<char*> argv = Pointers(argumentStrings);
    std::vector<char*> envp = Pointers(environmentStrings);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(inFd, 0);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        // The child leaves through _exit, so it runs no destructors or exit handlers belonging to
        // the parent.
        if (!run.workingDirectory.empty() && ::chdir(run.workingDirectory.c_str()) != 0) ::_exit(126);
        // Installed last before execve, which keeps the filter in force for the tool.
        if (run.trapRemovals && !trap.Install()) ::_exit(kTrapUnavailableStatus);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outFd);
    ::close(errFd);
    ::close(inFd);

    int status = 0;
    // A signal may interrupt the wait, which is then simply repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ToolResult result;
    result.exited = WIFEXITED(status);
    if (result.exited) result.exitStatus = WEXITSTATUS(status);
    // A tool stopped by the trap shows SIGSYS here, with exited false and exitStatus still -1.
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.trapUnavailable = run.trapRemovals && result.exited && result.exitStatus == kTrapUnavailableStatus;
    // Read after the child has ended and before outputs is destroyed on return.
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

}  // namespace cleanup_test
