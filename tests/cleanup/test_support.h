// Helpers for the cleanup tests: temporary folders, a picture of a folder
// tree, and running the built tool as a child process.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace cleanup_test {

using ostrel_test::TempDir;

void WriteFile(const std::string& path, const std::string& content);
void MakeDir(const std::string& path);
void MakeSymlink(const std::string& target, const std::string& link);
// True when something, a dangling link included, is at PATH.
bool Exists(const std::string& path);

// Every entry below ROOT (relative path -> kind and content or link target),
// without following links.
std::map<std::string, std::string> Snapshot(const std::string& root);

// SNAPSHOT without the entry at RELATIVE and everything below it.
std::map<std::string, std::string> Without(std::map<std::string, std::string> snapshot,
                                           const std::string& relative);

// Bind-mounts SOURCE on TARGET inside a mount namespace of this process's own
// (inherited by the tools it runs) and unmounts it again when it goes away.
// mounted() is false where this is not allowed.
class BindMount {
public:
    BindMount(const std::string& source, const std::string& target);
    ~BindMount();
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string target_;
    bool mounted_ = false;
};

// Mounts a small fresh tmpfs on TARGET the same way, a file system of its own.
class TmpfsMount {
public:
    explicit TmpfsMount(const std::string& target);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string target_;
    bool mounted_ = false;
};

// An application bundle at PATH: Contents/MacOS/ostrel and a few files and
// folders beside it.
void MakeBundle(const std::string& path);
// The folder `make install` fills at PATH: the bundle Ostrel.app and the
// clean-up tool.
void MakeInstallFolder(const std::string& path);

struct ToolRun {
    std::vector<std::string> arguments;          // after the program name
    std::vector<std::string> environment;        // the whole environment, "NAME=value"
    std::string workingDirectory;                // empty: the test's own
    bool trapRemovals = false;                   // kill the tool on its first unlink or rmdir
};

struct ToolResult {
    bool exited = false;          // ended by exit(), not by a signal
    int exitStatus = -1;
    int signal = 0;
    bool trapUnavailable = false;  // the removal trap could not be installed
    std::string out;
    std::string err;
};

// Runs the built cleanup tool and waits for it.
ToolResult RunTool(const ToolRun& run);

}  // namespace cleanup_test
