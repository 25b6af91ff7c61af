/*
 * Gives the tests of the local servers their files, a raw HTTP client and a way to run the GLib
 * main loop. A test usually writes files, takes a port from FreePort, builds a message with
 * Request and sends it through RawExchange. RawExchange blocks its thread, so a test whose server
 * needs the main loop uses ExchangeWhilePumping, which moves the exchange to a worker and iterates
 * the loop meanwhile. WriteRunnableFolder and MarkersMade belong together: the first lays out
 * scripts that leave a marker file when executed, the second lists the markers found.
 */
#include "local_test_support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <glib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace local_test {

void WriteFile(const std::string& path, const std::string& bytes, int mode) {
  // The temporary stream is closed at the end of this statement, so the bytes are on file before
  // the mode changes, even to a read-only one.
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), static_cast<mode_t>(mode));
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binding to port 0, left by the zeroed address, makes the kernel choose a free port, which
// getsockname reads back. The socket is closed before returning so that the caller can bind the
// port itself.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Reads until the peer closes the connection, so the request should ask for that, as Request does.
// A refused connection gives an empty string, and a failure or timeout later gives whatever had
// arrived.
std::string RawExchange(const std::string& host, int port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, host.c_str(), &address.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return "";
  }
  std::size_t sent = 0;
  while (sent < request.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string reply;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  char buffer[4096];
  for (;;) {
    // Recomputed on every round, so the 10 seconds cover the whole reply and a slow trickle of
    // bytes cannot extend them.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return reply;
}

std::string ExchangeWhilePumping(const std::string& address, int port, const std::string& request) {
  auto answer = std::async(std::launch::async, [=] { return RawExchange(address, port, request); });
  // The 15 seconds exceed the 10 that RawExchange allows for reading, so the loop keeps running
  // until a slow exchange has given up by itself.
  PumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            std::chrono::seconds(15));
  return answer.get();
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Checks once more at the deadline, so a condition met during the last iteration still counts.
    if (std::chrono::steady_clock::now() >= deadline) return done();
    // FALSE keeps the iteration from blocking, so the deadline is seen in time. The short sleep
    // happens only when no event was dispatched.
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void PumpFor(std::chrono::milliseconds duration) {
  PumpUntil([] { return false; }, duration);
}

void WriteRunnableFolder(const std::string& root, const std::string& markers, const std::string& secretFile) {
  WriteFile(root + "/index.html", "<p>preview index</p>");
  for (const char* script : {"t.cgi", "t.pl"}) {
    // Mode 0755 makes the scripts executable, so file permissions are not what keeps them from
    // running.
    WriteFile(root + "/" + script,
              "#!/bin/sh\ntouch '" + markers + "/" + script + "'\nprintf 'Content-Type: text/plain\\r\\n\\r\\nran'\n",
              0755);
  }
  std::filesystem::create_directories(root + "/sub");
  for (const char* page : {"x.shtml", "sub/index.shtml"}) {
    std::string marker = page;
    // A marker is a single file name in one flat folder, so sub/index.shtml leaves
    // sub_index.shtml.
    std::replace(marker.begin(), marker.end(), '/', '_');
    WriteFile(root + "/" + page, "<p>before</p><!--#exec \"touch '" + markers + "/" + marker +
                                     "'\" --><!--#include abspath=\"" + secretFile + "\" --><p>after</p>");
  }
}

// The order of the names is unspecified, so compare several of them without relying on it.
std::vector<std::string> MarkersMade(const std::string& markers) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(markers)) names.push_back(entry.path().filename());
  return names;
}

// An empty host yields the loopback address with the port, and any other value is sent unchanged
// as the Host header.
std::string Request(const std::string& method, const std::string& target, int port, const std::string& host) {
  const std::string hostHeader = host.empty() ? "127.0.0.1:" + std::to_string(port) : host;
  return method + " " + target + " HTTP/1.1\r\nHost: " + hostHeader + "\r\nConnection: close\r\n\r\n";
}

}  // namespace local_test
