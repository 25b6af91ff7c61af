// Local preview web servers on civetweb, any number of them, keyed by the
// listening-ports text the page gave, with the command channel through which
// a previewed page sends a page command to the main window.
#pragma once

#include <chrono>
#include <map>
#include <shared_mutex>
#include <string>

#include "local/command_relay.h"

struct mg_context;
struct mg_connection;

namespace ostrel {

struct PreviewServerEntry {
  // The library's server; null when the start failed.
  mg_context* context = nullptr;
  std::string previewId;
  bool localOnly = false;
};

inline constexpr char kPreviewCommandPath[] = "/ostrel";
inline constexpr char kPreviewReply[] = "Ostrel OK";
// A decoded variable must fit this buffer with its terminating zero.
inline constexpr std::size_t kPreviewVariableBuffer = 64;

class PreviewWebServer {
 public:
  // `sender` runs on the main thread and sends a command to the main
  // browser (see CommandRelay). `patience` bounds how long a worker waits
  // for the main thread.
  explicit PreviewWebServer(MainLoop& loop, CommandRelay::Sender sender,
                            std::chrono::milliseconds patience = std::chrono::seconds(5));
  // Stops every server.
  ~PreviewWebServer();
  PreviewWebServer(const PreviewWebServer&) = delete;
  PreviewWebServer& operator=(const PreviewWebServer&) = delete;

  // Main thread. Stops a server of the same ports text first; a server that
  // cannot start is kept as an entry without a context. A local-only server
  // listens on the loopback interface only.
  void Start(const std::string& documentRoot, const std::string& ports, bool localOnly,
             const std::string& previewId);
  // Main thread. Stops and forgets the server of exactly this text; returns
  // once its threads have ended.
  void Stop(const std::string& ports);
  void StopAll();

  // A copy of the table, for the page's tests and the panel.
  std::map<std::string, PreviewServerEntry> Servers() const;

 private:
  // Runs inside mg_start before the server takes its first connection.
  static void RecordStartingContext(const mg_context* context);
  // Every request is answered here; each answers the status code sent.
  static int BeginLocalRequest(mg_connection* connection);
  static int BeginLoopbackRequest(mg_connection* connection);
  static int BeginOpenRequest(mg_connection* connection);
  int HandlePreviewRequest(mg_connection* connection);
  // True when the request was a command that was sent and answered.
  bool AcceptCommand(mg_connection* connection);
  // Only the preview ids of local-only servers that are listening
  // authenticate a command.
  bool AuthenticatesPreviewId(const std::string& previewId) const;

  // Written on the main thread, read on the servers' worker threads.
  mutable std::shared_mutex serversLock_;
  std::map<std::string, PreviewServerEntry> servers_;
  // The ports text of the server mg_start is starting (main thread).
  std::string starting_;
  CommandRelay relay_;
};

}  // namespace ostrel
