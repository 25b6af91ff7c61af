/*
 * Hands document paths from a later launch to the shell already listening on a Unix socket. The
 * later launch checks the folder, connects, checks the peer's user, sends, closes its sending side
 * and waits for one byte. The listener probes the socket before taking it over; then the GLib main
 * loop brings each connection to OnIncoming, which makes a heap-allocated Incoming that OnRead
 * fills until end of stream and deletes on every outcome. These readers hold the shared state
 * weakly, so they can outlive the SingleInstance, and its open count bounds how many run.
 */
#include "single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ostrel {

// Held strongly by the instance and weakly by each Incoming, so a reader that finishes after the
// instance is gone finds null instead of a dead callback.
struct SingleInstance::Shared {
  std::function<void(std::vector<std::string>)> onPaths;
  std::chrono::milliseconds timeout{};
  int open = 0;
};

namespace {

constexpr char kAcknowledgement = '\x06';

using Clock = std::chrono::steady_clock;

std::string FolderOf(const std::string& socketPath) {
  const std::size_t slash = socketPath.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : socketPath.substr(0, slash);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The >= leaves room for the terminating NUL: with Linux's 108-byte sun_path, 107 characters fit
  // and 108 are refused rather than cut short.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Waits for `events` on `fd` until `deadline`.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Recomputed on each round, so interrupted polls do not extend the wait. The count is cut to
    // whole milliseconds, so less than 1 ms left counts as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// Nobody lets Listen unlink the path; Unknown covers failures that prove nothing either way, so
// the path is left alone.
enum class Probe { Nobody, Live, Unknown };

// Connects without blocking. A listener that does not take connections right
// now (its queue is full) is live all the same.
Probe ConnectTo(const std::string& path, int& fd) {
  sockaddr_un address{};
  if (!FillAddress(path, address)) return Probe::Unknown;
  fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return Probe::Unknown;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return Probe::Live;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  fd = -1;
  // Live with `fd` at -1 means busy: ForwardToRunningInstance tries again, while Listen simply
  // gives up.
  if (error == EAGAIN || error == EINPROGRESS) return Probe::Live;
  if (error == ECONNREFUSED || error == ENOENT) return Probe::Nobody;
  return Probe::Unknown;
}

bool PeerIsThisUser(int fd) {
  // The kernel fills in SO_PEERCRED, so the answer does not depend on anything the peer sends.
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// One connection being read. The asynchronous read writes into `buffer`, so the object must not be
// deleted while a read is outstanding; that is why the timer only cancels and leaves the deletion
// to OnRead.
struct Incoming {
  std::weak_ptr<SingleInstance::Shared> shared;
  GSocketConnection* connection = nullptr;
  GCancellable* cancellable = g_cancellable_new();
  guint timeout = 0;
  std::string bytes;
  char buffer[4096];

  ~Incoming() {
    // A timer that has fired has already set this to 0; removing its id again would make GLib
    // complain.
    if (timeout != 0) g_source_remove(timeout);
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    g_object_unref(connection);
    g_object_unref(cancellable);
    if (auto state = shared.lock()) --state->open;
  }
};

void ReadMore(Incoming* incoming);

void OnRead(GObject* source, GAsyncResult* result, gpointer data) {
  auto* incoming = static_cast<Incoming*>(data);
  const gssize got = g_input_stream_read_finish(G_INPUT_STREAM(source), result, nullptr);
  if (got > 0) {
    incoming->bytes.append(incoming->buffer, static_cast<std::size_t>(got));
    if (incoming->bytes.size() > SingleInstance::kMaxMessage) {
      delete incoming;
      return;
    }
    ReadMore(incoming);
    return;
  }
  auto state = incoming->shared.lock();
  // A connection that closes without a byte, as Listen's own probe does, ends here unacknowledged;
  // even a hand-off without paths sends one NUL.
  if (got < 0 || !state || incoming->bytes.empty() || incoming->bytes.back() != '\0') {
    delete incoming;
    return;
  }
  // The whole message is in: acknowledge it, then act on it.
  GSocket* socket = g_socket_connection_get_socket(incoming->connection);
  // Non-blocking, so a peer that takes no data cannot stall the main loop.
  g_socket_set_blocking(socket, FALSE);
  g_socket_send(socket, &kAcknowledgement, 1, nullptr, nullptr);
  std::vector<std::string> paths = SingleInstance::DecodePaths(incoming->bytes);
  // The connection is released before the callback runs, so its slot is free however long the
  // callback takes. `state` and the copied function keep the callback alive even if it destroys
  // the SingleInstance.
  delete incoming;
  auto onPaths = state->onPaths;
  onPaths(std::move(paths));
}

void ReadMore(Incoming* incoming) {
  GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(incoming->connection));
  g_input_stream_read_async(in, incoming->buffer, sizeof incoming->buffer, G_PRIORITY_DEFAULT,
                            incoming->cancellable, OnRead, incoming);
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (service_ != nullptr) {
    g_socket_service_stop(service_);
    g_socket_listener_close(G_SOCKET_LISTENER(service_));
    g_object_unref(service_);
    ::unlink(socketPath_.c_str());
  }
}

std::string SingleInstance::DefaultSocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/') return std::string(runtime) + "/ostrel/instance.sock";
  return "/tmp/ostrel-" + std::to_string(::getuid()) + "/instance.sock";
}

bool SingleInstance::IsPrivateFolder(const std::string& socketPath, bool create) {
  const std::string folder = FolderOf(socketPath);
  if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return info.st_uid == ::getuid() && (info.st_mode & 0077) == 0;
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
    // Empty entries are dropped, which also absorbs the closing NUL: "a\0b\0\0" gives "a" and "b".
    // Bytes after the last NUL are ignored.
    if (end > start) paths.push_back(bytes.substr(start, end - start));
  }
  return paths;
}

bool SingleInstance::ForwardToRunningInstance(const std::string& socketPath, const std::vector<std::string>& paths,
                                              std::chrono::milliseconds timeout) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + timeout;
  // A little longer for the answer: a busy shell is not given up on too soon,
  // a stopped one still is.
  const Clock::time_point answerDeadline = start + timeout + timeout * 2 / 5;
  if (!IsPrivateFolder(socketPath, false)) return false;
  int raw = -1;
  // A listener whose queue is full right now is live but busy: try again
  // until the deadline.
  for (;;) {
    if (ConnectTo(socketPath, raw) != Probe::Live) return false;
    if (raw >= 0) break;
    if (Clock::now() >= deadline) return false;
    ::usleep(20000);
  }
  Fd socket(raw);
  g_log("Ostrel", G_LOG_LEVEL_DEBUG, "handing the documents to the running instance");
  if (!PeerIsThisUser(socket.get())) return false;

  // An empty entry ends the message, so the listener can tell a whole
  // message, even one without paths, from a connection that sent nothing.
  const std::string bytes = EncodePaths(paths) + '\0';
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t wrote = ::send(socket.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote > 0) {
      sent += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && (errno == EAGAIN || errno == EINTR)) {
      // Shares its deadline with the connection attempts, so connecting and sending together are
      // bounded by `timeout`.
      if (!WaitFor(socket.get(), POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  // The listener acts only at end of stream, so without this half-close both sides would wait
  // until their time ran out.
  if (::shutdown(socket.get(), SHUT_WR) != 0) return false;
  for (;;) {
    char answer = 0;
    const ssize_t got = ::recv(socket.get(), &answer, 1, 0);
    if (got == 1) return answer == kAcknowledgement;
    if (got == 0 || (errno != EAGAIN && errno != EINTR)) return false;
    if (!WaitFor(socket.get(), POLLIN, answerDeadline)) {
      g_log("Ostrel", G_LOG_LEVEL_DEBUG, "the running instance did not answer in time");
      return false;
    }
  }
}

bool SingleInstance::Listen(const std::string& socketPath, std::function<void(std::vector<std::string>)> onPaths,
                            std::chrono::milliseconds connectionTimeout) {
  if (service_ != nullptr || !IsPrivateFolder(socketPath, true)) return false;
  int probe = -1;
  switch (ConnectTo(socketPath, probe)) {
    case Probe::Live:
      if (probe >= 0) ::close(probe);
      return false;
    case Probe::Unknown:
      return false;
    case Probe::Nobody:
      // What is there answers no connection: a socket left by an instance
      // that is gone.
      ::unlink(socketPath.c_str());
      break;
  }

  GSocketService* service = g_socket_service_new();
  GSocketAddress* address = g_unix_socket_address_new(socketPath.c_str());
  const gboolean added = g_socket_listener_add_address(G_SOCKET_LISTENER(service), address, G_SOCKET_TYPE_STREAM,
                                                       G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, nullptr);
  g_object_unref(address);
  if (!added) {
    g_object_unref(service);
    return false;
  }
  // Members are set only once the address is added, so a failed Listen leaves the object as it was
  // and may be called again.
  service_ = service;
  socketPath_ = socketPath;
  shared_ = std::make_shared<Shared>();
  shared_->onPaths = std::move(onPaths);
  shared_->timeout = connectionTimeout;
  // OnIncoming reads shared_, so that must be in place before the service starts.
  g_signal_connect(service_, "incoming", G_CALLBACK(OnIncoming), this);
  g_socket_service_start(service_);
  return true;
}

gboolean SingleInstance::OnIncoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer self) {
  auto* instance = static_cast<SingleInstance*>(self);
  GSocket* socket = g_socket_connection_get_socket(connection);
  // Past the limit, or from another user: the connection is dropped at once.
  if (instance->shared_->open >= kMaxConnections || !PeerIsThisUser(g_socket_get_fd(socket))) return TRUE;

  auto* incoming = new Incoming;
  incoming->shared = instance->shared_;
  // The signal's own reference is not ours to keep, so reading on after the handler returns needs
  // another; Incoming's destructor gives it back.
  incoming->connection = G_SOCKET_CONNECTION(g_object_ref(connection));
  ++instance->shared_->open;
  // One timer covers the whole message rather than each read, so a peer that sends a byte at a
  // time gains no extra time.
  incoming->timeout = g_timeout_add(
      static_cast<guint>(instance->shared_->timeout.count()),
      [](gpointer data) -> gboolean {
        auto* late = static_cast<Incoming*>(data);
        late->timeout = 0;
        g_cancellable_cancel(late->cancellable);
        return G_SOURCE_REMOVE;
      },
      incoming);
  ReadMore(incoming);
  return TRUE;
}

}  // namespace ostrel
