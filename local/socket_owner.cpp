#include "local/socket_owner.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace ostrel {
namespace {

// State of a socket that the kernel keeps only to absorb late packets.
constexpr unsigned kTimeWait = 0x06;

std::optional<std::uint32_t> ParseHex(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    value <<= 4;
    if (c >= '0' && c <= '9') {
      value |= static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      value |= static_cast<std::uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      value |= static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

// "0100007F:1F90" or 32 hex digits and a port. The kernel prints each
// 32-bit word of the address as the number it holds in memory, so the word
// written back to memory gives the address bytes in order.
std::optional<TcpEndpoint> ParseTableEndpoint(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view address = text.substr(0, colon);
  const std::string_view portText = text.substr(colon + 1);
  if ((address.size() != 8 && address.size() != 32) || portText.size() != 4) return std::nullopt;
  const auto port = ParseHex(portText);
  if (!port) return std::nullopt;
  TcpEndpoint endpoint;
  endpoint.port = static_cast<std::uint16_t>(*port);
  if (address.size() == 8) {
    const auto word = ParseHex(address);
    if (!word) return std::nullopt;
    endpoint.address[10] = 0xff;
    endpoint.address[11] = 0xff;
    std::memcpy(endpoint.address.data() + 12, &*word, 4);
  } else {
    for (std::size_t i = 0; i < 4; ++i) {
      const auto word = ParseHex(address.substr(i * 8, 8));
      if (!word) return std::nullopt;
      std::memcpy(endpoint.address.data() + i * 4, &*word, 4);
    }
  }
  return endpoint;
}

// The next field of a line separated by spaces; empty at the end.
std::string_view NextField(std::string_view& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const std::size_t end = line.find(' ');
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return field;
}

std::optional<uid_t> ParseUid(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<uid_t>(value);
}

// The whole of a file of /proc, which reports its size as zero; "" when it
// cannot be read.
std::string ReadProcFile(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

}  // namespace

std::optional<TcpEndpoint> MakeTcpEndpoint(std::string_view address, int port) {
  if (port < 0 || port > 65535) return std::nullopt;
  const std::string text(address);
  TcpEndpoint endpoint;
  endpoint.port = static_cast<std::uint16_t>(port);
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    endpoint.address[10] = 0xff;
    endpoint.address[11] = 0xff;
    std::memcpy(endpoint.address.data() + 12, &v4, 4);
  } else if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
    std::memcpy(endpoint.address.data(), &v6, 16);
  } else {
    return std::nullopt;
  }
  return endpoint;
}

std::optional<uid_t> FindSocketOwner(std::string_view table, const TcpEndpoint& local, const TcpEndpoint& remote) {
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);

    // sl, local, remote, state, tx:rx queues, timer, retransmits, uid.
    const std::string_view slot = NextField(line);
    if (slot.empty() || slot.back() != ':') continue;  // the heading
    const auto ownEnd = ParseTableEndpoint(NextField(line));
    const auto otherEnd = ParseTableEndpoint(NextField(line));
    const auto state = ParseHex(NextField(line));
    NextField(line);
    NextField(line);
    NextField(line);
    const auto uid = ParseUid(NextField(line));
    if (!ownEnd || !otherEnd || !state || !uid) continue;
    if (*state == kTimeWait) continue;
    if (*ownEnd == local && *otherEnd == remote) return uid;
  }
  return std::nullopt;
}

std::optional<uid_t> SocketOwner(const TcpEndpoint& local, const TcpEndpoint& remote) {
  for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    if (const auto owner = FindSocketOwner(ReadProcFile(path), local, remote)) return owner;
  }
  return std::nullopt;
}

}  // namespace ostrel
