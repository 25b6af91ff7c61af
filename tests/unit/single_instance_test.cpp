// The single-instance hand-off over real Unix sockets, with the listener on
// this thread's GLib main loop and each later launch on a thread of its own.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/single_instance.h"
#include "tests/support/temp_dir.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A raw socket connected to `path`, or -1. While the listener's queue is
// full, this thread's main loop runs so that it takes connections.
int RawConnection(const std::string& path) {
  // Zeroed first, and the copy below stops one byte short, so the path is terminated even when it
  // is too long and gets cut.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // Non-blocking, because the listener is served by this same thread: a blocking connect on a full
  // queue would wait for an accept that could not happen.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    // For a Unix socket EAGAIN means the listen queue is full, which running the loop can cure.
    // Other errors end the attempts.
    if (errno != EAGAIN) break;
    g_main_context_iteration(nullptr, FALSE);
  }
  ::close(fd);
  return -1;
}

// A socket bound at `path` that listens but never accepts: a shell that is
// stopped or stuck.
int StuckListener(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The kernel completes connections up to the queue length without an accept, so a client
  // connects but gets no answer. The bind also creates the socket file, which closing the
  // descriptor does not remove.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Runs a later launch's hand-off on another thread while this thread's main
// loop serves the listener.
bool HandOff(const std::string& socket, const std::vector<std::string>& paths,
             std::chrono::milliseconds timeout = SingleInstance::kHandOffTimeout) {
  // The hand-off blocks until it is answered or times out, so it needs its own thread; on this one
  // the listener could not run. The captured references stay valid because get() waits for the
  // thread before this function returns.
  auto done = std::async(std::launch::async,
                         [&] { return SingleInstance::ForwardToRunningInstance(socket, paths, timeout); });
  while (done.wait_for(0ms) != std::future_status::ready) g_main_context_iteration(nullptr, FALSE);
  // The client may be done before the listener has handled its last events, so a few more
  // non-blocking turns let those run.
  for (int i = 0; i < 10; ++i) g_main_context_iteration(nullptr, FALSE);
  return done.get();
}

class SingleInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    // Mode 0700 matters: the listener refuses a folder that is open to others.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  }
  bool ListenHere(std::chrono::milliseconds timeout = SingleInstance::kHandOffTimeout) {
    // Adds one entry per hand-off, even for an empty list of paths. The callback runs from main
    // loop turns on the test's own thread, so `received` needs no lock.
    return listener.Listen(socket, [this](std::vector<std::string> paths) { received.push_back(paths); }, timeout);
  }

  // Declaration order counts: `folder` is built from `temp`, and `socket` from `folder`.
  ostrel_test::TempDir temp;
  std::string folder = temp / "ostrel";
  std::string socket = folder + "/instance.sock";
  SingleInstance listener;
  std::vector<std::vector<std::string>> received;
};

TEST_F(SingleInstanceTest, PathsAndEmptyLaunchesAreHandedOverAndAcknowledged) {
  ASSERT_TRUE(ListenHere());
  // Quotes, a backslash, a space and non-ASCII bytes must arrive unchanged, without any shell-like
  // quoting.
  const std::vector<std::string> paths{"/a/it's a doc.txt", "/b/\"quoted\" \\", "/c/\xc3\xa9"};
  EXPECT_TRUE(HandOff(socket, paths));
  EXPECT_TRUE(HandOff(socket, {}));
  // The launch without paths is expected as an empty entry and not left out.
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{paths, {}}));
}

TEST_F(SingleInstanceTest, IdleConnectionsDoNotHoldUpAHandOff) {
  ASSERT_TRUE(ListenHere());
  std::vector<int> idle;
  // These connect and send nothing. A listener that waited for one of them before reading the next
  // would let the real hand-off time out.
  for (int i = 0; i < 13; ++i) idle.push_back(RawConnection(socket));
  for (int fd : idle) ASSERT_GE(fd, 0);
  EXPECT_TRUE(HandOff(socket, {"/doc"}));
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/doc"}}));
  for (int fd : idle) ::close(fd);
}

TEST_F(SingleInstanceTest, IdleAndCutConnectionsAreDroppedAfterTheirTimeAndIgnored) {
  // A short limit keeps the test quick, since the idle connection is dropped just once its time is
  // up.
  ASSERT_TRUE(ListenHere(200ms));
  const int idle = RawConnection(socket);
  const int cut = RawConnection(socket);
  ASSERT_GE(idle, 0);
  ASSERT_GE(cut, 0);
  ASSERT_EQ(::send(cut, "/half", 5, 0), 5);  // no end of message
  ::shutdown(cut, SHUT_WR);
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  char byte = 0;
  bool closed = false;
  while (!closed && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    // recv returns 0 once the listener has closed its end; while the connection is open and silent
    // it returns -1. The deadline stops the loop if that close does not come.
    closed = ::recv(idle, &byte, 1, MSG_DONTWAIT) == 0;
  }
  EXPECT_TRUE(closed) << "the idle connection was not closed";
  // Zero means closed without a byte sent; an acknowledgement would have been read here as 1.
  EXPECT_EQ(::recv(cut, &byte, 1, MSG_DONTWAIT), 0) << "a cut message was acknowledged";
  EXPECT_TRUE(received.empty());
  ::close(idle);
  ::close(cut);
}

TEST_F(SingleInstanceTest, StuckInstanceIsGivenUpOnAndNotReplaced) {
  const int stuck = StuckListener(socket);
  ASSERT_GE(stuck, 0);
  const auto start = std::chrono::steady_clock::now();
  // The connection itself succeeds, so it is the missing answer that ends this after 300 ms. The 2
  // s bound below leaves slack for a slow machine.
  EXPECT_FALSE(SingleInstance::ForwardToRunningInstance(socket, {"/doc"}, 300ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_FALSE(ListenHere()) << "a live socket was replaced";
  struct stat info {};
  // The socket file must still be there, as the stuck process may recover and go on using it.
  EXPECT_EQ(::lstat(socket.c_str(), &info), 0);
  ::close(stuck);
}

TEST_F(SingleInstanceTest, SocketLeftByAnInstanceThatIsGoneIsReplaced) {
  ::close(StuckListener(socket));  // the file stays, nobody listens
  // The file exists as in the stuck case, but connecting is refused because nobody listens. That
  // difference tells a dead instance from a stuck one.
  EXPECT_FALSE(SingleInstance::ForwardToRunningInstance(socket, {"/doc"}));
  // A bind fails while the old file holds the name, so listening here means the leftover was
  // removed first.
  ASSERT_TRUE(ListenHere());
  EXPECT_TRUE(HandOff(socket, {"/doc"}));
}

// `make` prepares the folder under test; `elsewhere` is a second folder that a link can lead to.
// `needsRoot` marks the case that changes the owner.
struct FolderCase {
  const char* name;
  std::function<void(const std::string& folder, const std::string& elsewhere)> make;
  bool needsRoot = false;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class SocketFolderTest : public testing::TestWithParam<FolderCase> {};

// A folder that is not the user's own and closed to others carries no
// hand-off in either direction, even with a live instance in it.
TEST_P(SocketFolderTest, NoHandOffThroughAFolderThatIsNotPrivate) {
  if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
  ostrel_test::TempDir temp;
  const std::string folder = temp / "ostrel";
  const std::string elsewhere = temp / "elsewhere";
  // Private in itself, so the link case has to be refused for being a link and not for where it
  // leads.
  ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
  GetParam().make(folder, elsewhere);
  const std::string socket = folder + "/instance.sock";

  EXPECT_FALSE(SingleInstance::IsPrivateFolder(socket, true));
  SingleInstance listener;
  EXPECT_FALSE(listener.Listen(socket, [](std::vector<std::string>) {}));
  // Bound directly, without the folder check that Listen makes, so that a socket taking
  // connections is present when the forward is tried.
  const int running = StuckListener(socket);
  EXPECT_FALSE(SingleInstance::ForwardToRunningInstance(socket, {"/doc"}, 300ms));
  if (running >= 0) ::close(running);
}

// The group case sets its mode with chmod because mkdir applies the umask: with 022, a requested
// 0770 would become 0750.
INSTANTIATE_TEST_SUITE_P(
    Table, SocketFolderTest,
    testing::Values(FolderCase{"OpenToOthers", [](const std::string& f, const std::string&) { ::mkdir(f.c_str(), 0755); }},
                    FolderCase{"OpenToGroup", [](const std::string& f, const std::string&) {
                                 ::mkdir(f.c_str(), 0700);
                                 ::chmod(f.c_str(), 0770);
                               }},
                    FolderCase{"LinkToAPrivateFolder",
                               [](const std::string& f, const std::string& e) { ::symlink(e.c_str(), f.c_str()); }},
                    FolderCase{"OtherUsersFolder",
                               [](const std::string& f, const std::string&) {
                                 ::mkdir(f.c_str(), 0700);
                                 // The mode stays 0700, so the owner is the one thing wrong with
                                 // this folder.
                                 if (::chown(f.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown";
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstancePathTest, RuntimeFolderFirstThenAUserFolderInTmp) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied before the variable is changed, since setenv may invalidate the pointer from getenv.
  // Afterwards `saved` just tells whether there was a value to restore.
  const std::string keep = saved != nullptr ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
  EXPECT_EQ(SingleInstance::DefaultSocketPath(), "/run/user/7/ostrel/instance.sock");
  ::unsetenv("XDG_RUNTIME_DIR");
  // The user id keeps users apart in the shared /tmp: for id 1000 the folder is /tmp/ostrel-1000.
  EXPECT_EQ(SingleInstance::DefaultSocketPath(), "/tmp/ostrel-" + std::to_string(::getuid()) + "/instance.sock");
  if (saved != nullptr) ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
}

}  // namespace
}  // namespace ostrel
