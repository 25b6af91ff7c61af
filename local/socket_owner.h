// Which user owns a TCP socket of this machine, found through the kernel's
// socket tables (/proc/net/tcp and /proc/net/tcp6), so that a server can ask
// who is at the other end of a loopback connection.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ostrel {

// An address and port; IPv4 addresses are held in their IPv4-mapped IPv6
// form (::ffff:a.b.c.d), so that both tables compare alike.
struct TcpEndpoint {
  std::array<std::uint8_t, 16> address{};
  std::uint16_t port = 0;
  bool operator==(const TcpEndpoint&) const = default;
};

// "127.0.0.1", "::1" or "::ffff:127.0.0.1" and a port; nothing when the
// text is no address or the port is out of range.
std::optional<TcpEndpoint> MakeTcpEndpoint(std::string_view address, int port);

// In the text of a kernel socket table (either form), the owner of the
// socket whose own end is `local` and whose other end is `remote`. Sockets
// in TIME_WAIT belong to nobody and are passed over; a malformed line is
// skipped.
std::optional<uid_t> FindSocketOwner(std::string_view table, const TcpEndpoint& local, const TcpEndpoint& remote);

// The same, looked up in this machine's tables (IPv4 first, then IPv6).
std::optional<uid_t> SocketOwner(const TcpEndpoint& local, const TcpEndpoint& remote);

}  // namespace ostrel
