#include "local/preview_web_server.h"

#include <arpa/inet.h>
#include <civetweb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "local/loopback_names.h"

namespace ostrel {
namespace {

// The library's own messages (a port that cannot be bound, a broken
// connection) are not the shell's to print.
int KeepLibraryQuiet(const mg_connection*, const char*) { return 1; }

// The decoded value of a query variable, or "" when it is missing, empty or
// longer than the buffer allows.
std::string QueryVariable(const char* query, const char* name) {
  char value[kPreviewVariableBuffer];
  const int length = mg_get_var(query, std::strlen(query), name, value, sizeof value);
  return length > 0 ? std::string(value, static_cast<std::size_t>(length)) : std::string();
}

// Knocks once on a listening port of the loopback interface.
void Knock(const mg_server_port& port) {
  const bool v6 = port.protocol == 2;
  const int fd = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (v6) {
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    address.sin6_port = htons(static_cast<std::uint16_t>(port.port));
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  } else {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port.port));
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  close(fd);
}

// mg_stop returns only when the library's listening thread notices the stop,
// which it checks each time its wait for connections ends: every two seconds
// when nothing connects. Knocking on the server's ports while mg_stop runs
// ends that wait at once, so the main thread is held for milliseconds.
void StopServer(mg_context* context) {
  mg_server_port ports[16];
  const int count = mg_get_server_ports(context, 16, ports);
  std::atomic<bool> stopped{false};
  std::thread knocker([&] {
    while (!stopped.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      for (int i = 0; i < count && !stopped.load(); ++i) Knock(ports[i]);
    }
  });
  mg_stop(context);
  stopped = true;
  knocker.join();
}

}  // namespace

PreviewWebServer::PreviewWebServer(MainLoop& loop, CommandRelay::Sender sender, std::chrono::milliseconds patience)
    : relay_(loop, std::move(sender), patience) {}

PreviewWebServer::~PreviewWebServer() { StopAll(); }

void PreviewWebServer::Start(const std::string& documentRoot, const std::string& ports, bool localOnly,
                             const std::string& previewId) {
  Stop(ports);

  // Name and value pairs, ended by a null name; the access list only for
  // local-only servers.
  const char* options[] = {"listening_ports",
                           ports.c_str(),
                           "enable_directory_listing",
                           "no",
                           "document_root",
                           documentRoot.c_str(),
                           localOnly ? "access_control_list" : nullptr,
                           kLocalOnlyAccessList,
                           nullptr};
  mg_callbacks callbacks{};
  callbacks.log_message = KeepLibraryQuiet;
  if (localOnly) {
    callbacks.begin_request = BeginLocalRequest;
  } else if (BindsLoopbackOnly(ports)) {
    callbacks.begin_request = BeginLoopbackRequest;
  }

  // The entry is in the table before the server runs, so that its first
  // request already finds the preview id.
  {
    std::unique_lock lock(serversLock_);
    servers_[ports] = PreviewServerEntry{nullptr, previewId};
  }
  mg_context* context = mg_start(&callbacks, this, options);
  std::unique_lock lock(serversLock_);
  servers_[ports].context = context;
}

void PreviewWebServer::Stop(const std::string& ports) {
  mg_context* context = nullptr;
  {
    std::unique_lock lock(serversLock_);
    auto found = servers_.find(ports);
    if (found == servers_.end()) return;
    context = found->second.context;
    servers_.erase(found);
  }
  if (context == nullptr) return;
  // The server's workers may be waiting for this thread; they give up
  // before mg_stop waits for them.
  relay_.Close(context);
  StopServer(context);
  relay_.Reopen(context);
}

void PreviewWebServer::StopAll() {
  for (;;) {
    std::string ports;
    {
      std::shared_lock lock(serversLock_);
      if (servers_.empty()) return;
      ports = servers_.begin()->first;
    }
    Stop(ports);
  }
}

std::map<std::string, PreviewServerEntry> PreviewWebServer::Servers() const {
  std::shared_lock lock(serversLock_);
  return servers_;
}

bool PreviewWebServer::KnowsPreviewId(const std::string& previewId) const {
  std::shared_lock lock(serversLock_);
  return std::any_of(servers_.begin(), servers_.end(),
                     [&](const auto& entry) { return entry.second.previewId == previewId; });
}

int PreviewWebServer::BeginLocalRequest(mg_connection* connection) {
  if (mg_get_request_info(connection) == nullptr) return 0;
  auto* server = static_cast<PreviewWebServer*>(mg_get_user_data(mg_get_context(connection)));
  return server->HandlePreviewRequest(connection);
}

int PreviewWebServer::BeginLoopbackRequest(mg_connection* connection) {
  if (IsLoopbackHostHeader(mg_get_header(connection, "Host"))) return 0;
  mg_send_http_error(connection, 403, "%s", "Only local host names are served here.");
  return 403;
}

int PreviewWebServer::HandlePreviewRequest(mg_connection* connection) {
  const mg_request_info* info = mg_get_request_info(connection);
  // The access list speaks IPv4 only; a library built with IPv6 would let
  // every IPv6 peer through it. Only 127.0.0.1 is served, whatever the build.
  const std::string_view peer = info->remote_addr;
  if (peer != "127.0.0.1" && peer != "::ffff:127.0.0.1") {
    mg_send_http_error(connection, 403, "%s", "Only this machine is served here.");
    return 403;
  }
  if (const int refused = BeginLoopbackRequest(connection)) return refused;

  if (info->request_method == nullptr || std::strcmp(info->request_method, "POST") != 0) return 0;
  if (info->local_uri_raw == nullptr || std::strcmp(info->local_uri_raw, kPreviewCommandPath) != 0) return 0;
  if (info->query_string == nullptr) return 0;
  const std::string previewId = QueryVariable(info->query_string, "previewId");
  if (previewId.empty() || !KnowsPreviewId(previewId)) return 0;
  const std::string command = QueryVariable(info->query_string, "command");
  if (command.empty()) return 0;
  if (!relay_.Send(mg_get_context(connection), command)) return 0;
  mg_write(connection, kPreviewReply, std::strlen(kPreviewReply));
  return 200;
}

}  // namespace ostrel
