// One running shell per user session: a later launch hands its documents
// to the running one over a Unix socket in the user's runtime folder and
// ends. Only a peer of the same user is listened to.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/main_thread.h"

namespace ostrel {

class SingleInstance {
 public:
  explicit SingleInstance(MainThread& mainThread) : mainThread_(mainThread) {}
  ~SingleInstance();

  // $XDG_RUNTIME_DIR/ostrel/instance.sock, or /tmp/ostrel-<uid>/instance.sock.
  static std::string DefaultSocketPath();

  // Hands `paths` to a running instance; answers false when none listens.
  static bool ForwardToRunningInstance(const std::string& socketPath, const std::vector<std::string>& paths);

  // Listens for later launches; `onPaths` runs on the main thread with each
  // launch's documents (possibly none). Answers false when the socket's
  // folder is not the user's own or the socket cannot be made.
  bool Listen(const std::string& socketPath, std::function<void(std::vector<std::string>)> onPaths);

  // Splits the wire form: paths each ended by a NUL byte.
  static std::vector<std::string> DecodePaths(const std::string& bytes);
  static std::string EncodePaths(const std::vector<std::string>& paths);

 private:
  static gboolean OnRun(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer self);

  MainThread& mainThread_;
  GSocketService* service_ = nullptr;
  std::string socketPath_;
  std::function<void(std::vector<std::string>)> onPaths_;
};

}  // namespace ostrel
