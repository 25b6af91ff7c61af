#include "single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/desktop/main_thread.h"

namespace ostrel {
namespace {

constexpr gsize kMaxMessage = 1 << 20;

// The socket's folder must belong to this user and be closed to others.
bool PrepareFolder(const std::string& folder) {
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return false;
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return info.st_uid == getuid() && (info.st_mode & 0077) == 0;
}

GSocketAddress* AddressFor(const std::string& path) { return g_unix_socket_address_new(path.c_str()); }

}  // namespace

SingleInstance::~SingleInstance() {
  if (service_ != nullptr) {
    g_socket_service_stop(service_);
    g_object_unref(service_);
    unlink(socketPath_.c_str());
  }
}

std::string SingleInstance::DefaultSocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/') return std::string(runtime) + "/ostrel/instance.sock";
  return "/tmp/ostrel-" + std::to_string(getuid()) + "/instance.sock";
}

std::string SingleInstance::EncodePaths(const std::vector<std::string>& paths) {
  std::string bytes;
  for (const std::string& path : paths) {
    bytes += path;
    bytes += '\0';
  }
  return bytes;
}

std::vector<std::string> SingleInstance::DecodePaths(const std::string& bytes) {
  std::vector<std::string> paths;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
    if (end > start) paths.push_back(bytes.substr(start, end - start));
  }
  return paths;
}

bool SingleInstance::ForwardToRunningInstance(const std::string& socketPath, const std::vector<std::string>& paths) {
  GSocketClient* client = g_socket_client_new();
  GSocketAddress* address = AddressFor(socketPath);
  GSocketConnection* connection =
      g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
  g_object_unref(address);
  g_object_unref(client);
  if (connection == nullptr) return false;
  const std::string bytes = EncodePaths(paths);
  GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
  const bool sent = g_output_stream_write_all(out, bytes.data(), bytes.size(), nullptr, nullptr, nullptr) &&
                    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  g_object_unref(connection);
  return sent;
}

bool SingleInstance::Listen(const std::string& socketPath, std::function<void(std::vector<std::string>)> onPaths) {
  gchar* folder = g_path_get_dirname(socketPath.c_str());
  const bool folderOk = PrepareFolder(folder);
  g_free(folder);
  if (!folderOk) return false;
  // A socket left by an instance that is gone answers no connection.
  unlink(socketPath.c_str());

  service_ = g_threaded_socket_service_new(2);
  GSocketAddress* address = AddressFor(socketPath);
  const gboolean added =
      g_socket_listener_add_address(G_SOCKET_LISTENER(service_), address, G_SOCKET_TYPE_STREAM,
                                    G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, nullptr);
  g_object_unref(address);
  if (!added) {
    g_object_unref(service_);
    service_ = nullptr;
    return false;
  }
  socketPath_ = socketPath;
  onPaths_ = std::move(onPaths);
  g_signal_connect(service_, "run", G_CALLBACK(OnRun), this);
  g_socket_service_start(service_);
  return true;
}

gboolean SingleInstance::OnRun(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer self) {
  auto* instance = static_cast<SingleInstance*>(self);
  GSocket* socket = g_socket_connection_get_socket(connection);
  GCredentials* credentials = g_socket_get_credentials(socket, nullptr);
  const bool sameUser =
      credentials != nullptr && g_credentials_get_unix_user(credentials, nullptr) == static_cast<uid_t>(getuid());
  if (credentials != nullptr) g_object_unref(credentials);
  if (!sameUser) return TRUE;

  std::string bytes;
  char buffer[4096];
  GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
  for (gssize read; (read = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(read));
    if (bytes.size() > kMaxMessage) return TRUE;
  }
  std::vector<std::string> paths = DecodePaths(bytes);
  auto onPaths = instance->onPaths_;
  instance->mainThread_.Post([onPaths, paths] { onPaths(paths); });
  return TRUE;
}

}  // namespace ostrel
