#include "local/preview_web_server.h"

#include <arpa/inet.h>
#include <civetweb.h>
#include <netinet/in.h>
#include <strings.h>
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
#include "local/preview_server_options.h"
#include "local/socket_owner.h"
#include "local/static_files.h"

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

// The peers a local-only server serves: the loopback interface.
bool IsLoopbackPeer(std::string_view peer) {
  return peer == "127.0.0.1" || peer == "::ffff:127.0.0.1" || peer == "::1";
}

// True when the other end of the connection is a socket of this user: its
// entry in the kernel's socket tables has this server's end as its other
// end. A server of a local-only preview listens on the loopback address of
// the peer's family and on no other.
bool PeerIsThisUser(const mg_request_info& info) {
  const auto peer = MakeTcpEndpoint(info.remote_addr, info.remote_port);
  const bool v6 = std::string_view(info.remote_addr) == "::1";
  const auto server = MakeTcpEndpoint(v6 ? "::1" : "127.0.0.1", info.server_port);
  if (!peer || !server) return false;
  const auto owner = SocketOwner(*peer, *server);
  return owner.has_value() && *owner == getuid();
}

// True when the request has no Origin header, or one that names this
// server: a page of another site (or of another server, or a file) may not
// send commands, even through its user's browser.
bool OriginIsOwn(const mg_request_info& info) {
  const char* origin = nullptr;
  for (int i = 0; i < info.num_headers; ++i) {
    if (strcasecmp(info.http_headers[i].name, "Origin") != 0) continue;
    if (origin != nullptr) return false;  // two of them: no telling which counts
    origin = info.http_headers[i].value;
  }
  return origin == nullptr || IsOwnLoopbackOrigin(origin, info.server_port);
}

const char* DocumentRoot(mg_connection* connection) {
  return mg_get_option(mg_get_context(connection), "document_root");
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

  {
    std::unique_lock lock(serversLock_);
    servers_[ports] = PreviewServerEntry{nullptr, previewId, localOnly};
  }
  const auto options = PreviewServerOptions::Make(documentRoot, ports, localOnly);
  if (!options) return;

  mg_callbacks callbacks{};
  callbacks.log_message = KeepLibraryQuiet;
  callbacks.init_context = RecordStartingContext;
  if (localOnly) {
    callbacks.begin_request = BeginLocalRequest;
  } else if (BindsLoopbackOnly(ports)) {
    callbacks.begin_request = BeginLoopbackRequest;
  } else {
    callbacks.begin_request = BeginOpenRequest;
  }

  // The server's context is in the table before it takes its first
  // connection (RecordStartingContext), so that its first request already
  // finds its preview id.
  std::vector<const char*> pairs = options->ForLibrary();
  starting_ = ports;
  mg_context* context = mg_start(&callbacks, this, pairs.data());
  starting_.clear();
  std::unique_lock lock(serversLock_);
  servers_[ports].context = context;
}

void PreviewWebServer::RecordStartingContext(const mg_context* context) {
  auto* server = static_cast<PreviewWebServer*>(mg_get_user_data(context));
  std::unique_lock lock(server->serversLock_);
  auto found = server->servers_.find(server->starting_);
  if (found != server->servers_.end()) found->second.context = const_cast<mg_context*>(context);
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

bool PreviewWebServer::AuthenticatesPreviewId(const std::string& previewId) const {
  std::shared_lock lock(serversLock_);
  return std::any_of(servers_.begin(), servers_.end(), [&](const auto& entry) {
    return entry.second.localOnly && entry.second.context != nullptr && entry.second.previewId == previewId;
  });
}

int PreviewWebServer::BeginLocalRequest(mg_connection* connection) {
  auto* server = static_cast<PreviewWebServer*>(mg_get_user_data(mg_get_context(connection)));
  return server->HandlePreviewRequest(connection);
}

int PreviewWebServer::BeginLoopbackRequest(mg_connection* connection) {
  if (!IsLoopbackHostHeader(mg_get_header(connection, "Host"))) {
    mg_send_http_error(connection, 403, "%s", "Only local host names are served here.");
    return 403;
  }
  return ServeStaticFile(connection, DocumentRoot(connection));
}

int PreviewWebServer::BeginOpenRequest(mg_connection* connection) {
  return ServeStaticFile(connection, DocumentRoot(connection));
}

int PreviewWebServer::HandlePreviewRequest(mg_connection* connection) {
  const mg_request_info* info = mg_get_request_info(connection);
  if (info == nullptr) return ServeStaticFile(connection, DocumentRoot(connection));
  // The access list speaks IPv4 only; a library built with IPv6 would let
  // every IPv6 peer through it. Only the loopback interface is served,
  // whatever the build.
  if (!IsLoopbackPeer(info->remote_addr)) {
    mg_send_http_error(connection, 403, "%s", "Only this machine is served here.");
    return 403;
  }
  if (AcceptCommand(connection)) return 200;
  // What is not an accepted command is a request for a file.
  return BeginLoopbackRequest(connection);
}

bool PreviewWebServer::AcceptCommand(mg_connection* connection) {
  const mg_request_info* info = mg_get_request_info(connection);
  if (!IsLoopbackHostHeader(mg_get_header(connection, "Host"))) return false;
  if (info->request_method == nullptr || std::strcmp(info->request_method, "POST") != 0) return false;
  if (info->local_uri_raw == nullptr || std::strcmp(info->local_uri_raw, kPreviewCommandPath) != 0) return false;
  if (info->query_string == nullptr) return false;
  const std::string previewId = QueryVariable(info->query_string, "previewId");
  if (previewId.empty() || !AuthenticatesPreviewId(previewId)) return false;
  const std::string command = QueryVariable(info->query_string, "command");
  if (command.empty()) return false;
  // Another user of this machine, or a page of another origin, knowing the
  // preview id is still no sender.
  if (!OriginIsOwn(*info) || !PeerIsThisUser(*info)) return false;
  if (!relay_.Send(mg_get_context(connection), command)) return false;
  // The bare reply, and the end of the connection: the client cannot read
  // it as HTTP, so nothing may follow it on the same connection.
  mg_disable_connection_keep_alive(connection);
  mg_write(connection, kPreviewReply, std::strlen(kPreviewReply));
  return true;
}

}  // namespace ostrel
