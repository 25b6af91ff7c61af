// One running shell per user session: a later launch hands its documents
// to the running one over a Unix socket in a folder of the user's own and
// ends. Only a peer of the same user is listened to, and only a listener of
// the same user is handed anything.
//
// The socket's folder is $XDG_RUNTIME_DIR/ostrel, or /tmp/ostrel-<uid>
// without XDG_RUNTIME_DIR. It must be a real folder (not a link) that the
// user owns and that is closed to everyone else (checked with lstat);
// otherwise there is no hand-off at all, in either direction.
//
// The hand-off is bounded: the later launch connects, sends its paths (each
// ended by a NUL byte, the message ended by one more) and closes its sending
// side within 2 seconds, and waits at most 2.8 seconds in all for one byte of
// acknowledgement; without the acknowledgement it
// starts as an instance of its own. The listener runs on the main loop and
// never blocks it: each connection is read without blocking, with a size
// limit and a time limit, and only so many are served at once.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostrel {

class SingleInstance {
 public:
  static constexpr std::chrono::milliseconds kHandOffTimeout{2000};
  static constexpr std::size_t kMaxMessage = 1 << 20;
  static constexpr int kMaxConnections = 64;

  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // $XDG_RUNTIME_DIR/ostrel/instance.sock, or /tmp/ostrel-<uid>/instance.sock.
  static std::string DefaultSocketPath();

  // True when the socket's folder is a folder, not a link, owned by this
  // user and closed to others. With `create`, a missing folder is made
  // first (mode 0700; its parent must exist).
  static bool IsPrivateFolder(const std::string& socketPath, bool create);

  // Hands `paths` to a running instance; answers true only when it took
  // them: connected and sent within `timeout`, acknowledged within 1.4 times
  // `timeout` (2.8 seconds by default).
  static bool ForwardToRunningInstance(const std::string& socketPath, const std::vector<std::string>& paths,
                                       std::chrono::milliseconds timeout = kHandOffTimeout);

  // Listens for later launches; `onPaths` runs on the main thread with each
  // launch's documents (possibly none). Answers false when the socket's
  // folder is not private, when another instance already answers on the
  // socket (a live socket is never replaced), or the socket cannot be made.
  bool Listen(const std::string& socketPath, std::function<void(std::vector<std::string>)> onPaths,
              std::chrono::milliseconds connectionTimeout = kHandOffTimeout);

  // The wire form: paths each ended by a NUL byte.
  static std::vector<std::string> DecodePaths(const std::string& bytes);
  static std::string EncodePaths(const std::vector<std::string>& paths);

  // What the listener shares with the connections it is reading.
  struct Shared;

 private:
  static gboolean OnIncoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer self);

  GSocketService* service_ = nullptr;
  std::string socketPath_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace ostrel
