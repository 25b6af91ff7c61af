// The owner of a TCP socket, from tables in the kernel's format and from
// this machine's own tables with real sockets on the loopback interface.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <bit>

#include "local/socket_owner.h"

namespace ostrel {
namespace {

// A refused address marks the running test as failed but does not stop it, because gtest's fatal
// assertions need a function that returns void; the caller goes on with a default endpoint.
TcpEndpoint Endpoint(const char* address, int port) {
  const auto endpoint = MakeTcpEndpoint(address, port);
  EXPECT_TRUE(endpoint.has_value()) << address;
  return endpoint.value_or(TcpEndpoint{});
}

// Lines as a little-endian kernel prints them: each 32-bit word of an
// address as the number it is in memory, ports in hexadecimal.
constexpr char kIpv4Table[] =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:1FBB 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 81 1 0 100 0 0 10 0\n"
    // A connection that ended: the kernel keeps it without an owner.
    "   1: 0100007F:A028 0100007F:1FBB 06 00000000:00000000 03:00000F35 00000000     0        0 0 3 0\n"
    "   2: 0100007F:A028 0100007F:1FBB 01 00000000:00000000 00:00000000 00000000  1000        0 82 1 0 20 4 30 10 -1\n"
    "   3: 0100007F:1FBB 0100007F:A028 01 00000000:00000000 00:00000000 00000000  2000        0 83 1 0 20 4 30 10 -1\n"
    "   4: 0100007F:A028 0100007F:1FBC 01 00000000:00000000 00:00000000 00000000  1001        0 84 1 0 20 4 30 10 -1\n"
    "   5: 0200007F:A028 0100007F:1FBB 01 00000000:00000000 00:00000000 00000000  1004        0 85 1 0 20 4 30 10 -1\n"
    // Cut or garbled lines are passed over.
    "   6: 0100007F:A02B 0100007F:1FBB 01\n"
    "   7: 0100007G:A02B 0100007F:1FBB 01 00000000:00000000 00:00000000 00000000  1005        0 86\n"
    "   8: 0100007F:A02B 0100007F:1FBB 01 00000000:00000000 00:00000000 00000000  uid        0 87\n"
    "   9: 0100007F:A02C 0100007F:1FBB 01 00000000:00000000 00:00000000 00000000  99999999999 0 88\n";

constexpr char kIpv6Table[] =
    "  sl  local_address                         remote_address                        st tx_queue rx_queue tr "
    "tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0000000000000000FFFF00000100007F:A029 0000000000000000FFFF00000100007F:1FBB 01 00000000:00000000 "
    "00:00000000 00000000  1002        0 91 1 0 20 4 30 10 -1\n"
    "   1: 00000000000000000000000001000000:A02A 00000000000000000000000001000000:1FBB 01 00000000:00000000 "
    "00:00000000 00000000  1003        0 92 1 0 20 4 30 10 -1\n";

TEST(SocketOwnerTest, FindsTheOwnerOfExactlyThatConnectionInATable) {
  if constexpr (std::endian::native != std::endian::little) GTEST_SKIP() << "the tables are a little-endian kernel's";
  struct Case {
    const char* name;
    const char* table;
    TcpEndpoint local;
    TcpEndpoint remote;
    // An empty optional means that no owner was found, which must stay apart from uid 0, a real
    // user.
    std::optional<uid_t> owner;
  };
  // Port A028 is 41000 and 1FBB is 8123. The first row fits two table lines, the ended one in
  // state 06 with uid 0 and the live one in state 01 with uid 1000, and the live one has to win
  // although it comes second. Port 41003 (A02B) covers three bad lines: one cut short, one with a
  // G among the hex digits, one whose uid is no number. Port 41004 (A02C) has uid 99999999999,
  // which cut to 32 bits would pass for user 1215752191.
  const Case cases[] = {
      {"IPv4 connection, past its ended twin", kIpv4Table, Endpoint("127.0.0.1", 41000), Endpoint("127.0.0.1", 8123),
       1000},
      {"the server's end of it", kIpv4Table, Endpoint("127.0.0.1", 8123), Endpoint("127.0.0.1", 41000), 2000},
      {"same port to another server", kIpv4Table, Endpoint("127.0.0.1", 41000), Endpoint("127.0.0.1", 8124), 1001},
      {"from another loopback address", kIpv4Table, Endpoint("127.0.0.2", 41000), Endpoint("127.0.0.1", 8123), 1004},
      {"no such connection", kIpv4Table, Endpoint("127.0.0.1", 41009), Endpoint("127.0.0.1", 8123), std::nullopt},
      {"a cut line", kIpv4Table, Endpoint("127.0.0.1", 41003), Endpoint("127.0.0.1", 8123), std::nullopt},
      {"a uid beyond 32 bits", kIpv4Table, Endpoint("127.0.0.1", 41004), Endpoint("127.0.0.1", 8123), std::nullopt},
      {"IPv4-mapped in the IPv6 table", kIpv6Table, Endpoint("127.0.0.1", 41001), Endpoint("::ffff:127.0.0.1", 8123),
       1002},
      {"IPv6 loopback", kIpv6Table, Endpoint("::1", 41002), Endpoint("::1", 8123), 1003},
      {"IPv6 loopback is not 127.0.0.1", kIpv6Table, Endpoint("127.0.0.1", 41002), Endpoint("127.0.0.1", 8123),
       std::nullopt},
      {"empty table", "", Endpoint("127.0.0.1", 41000), Endpoint("127.0.0.1", 8123), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindSocketOwner(c.table, c.local, c.remote), c.owner);
  }
}

TEST(SocketOwnerTest, EndpointsFromText) {
  // Both spellings give equal endpoints, so a query written either way can match an IPv4
  // connection in either table.
  EXPECT_EQ(Endpoint("127.0.0.1", 80), Endpoint("::ffff:127.0.0.1", 80));
  EXPECT_NE(Endpoint("127.0.0.1", 80), Endpoint("127.0.0.1", 81));
  EXPECT_NE(Endpoint("127.0.0.1", 80), Endpoint("::1", 80));
  // Names are not resolved, and a port inside the text is refused. The port is an int so that -1
  // and 65536 reach the range check; narrowed to 16 bits first, they would become 65535 and 0.
  for (const auto& [address, port] : std::vector<std::pair<const char*, int>>{
           {"localhost", 80}, {"", 80}, {"127.0.0.1:80", 80}, {"127.0.0.1", -1}, {"127.0.0.1", 65536}}) {
    EXPECT_FALSE(MakeTcpEndpoint(address, port).has_value()) << address << " " << port;
  }
}

// A listening socket on 127.0.0.1 and its port.
int Listen(int& port) {
  // The port stays 0 in the address, so the kernel picks a free one at bind, and getsockname tells
  // which afterwards. The caller closes the returned socket.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The queue lets a client's connect finish before accept is called, so one thread can play both
  // ends.
  EXPECT_EQ(listen(fd, 4), 0);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// The peer's port as the accepting (IPv4) side sees it.
int AcceptedPeerPort(int listener, int& accepted) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  accepted = accept(listener, reinterpret_cast<sockaddr*>(&peer), &length);
  return ntohs(peer.sin_port);
}

TEST(SocketOwnerTest, ThisUserOwnsItsOwnLoopbackConnection) {
  int port = 0;
  const int listener = Listen(port);
  const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
  int accepted = -1;
  const int peerPort = AcceptedPeerPort(listener, accepted);

  EXPECT_EQ(SocketOwner(Endpoint("127.0.0.1", peerPort), Endpoint("127.0.0.1", port)), getuid());
  // The server's end is the server's, and the roles do not swap.
  EXPECT_EQ(SocketOwner(Endpoint("127.0.0.1", port), Endpoint("127.0.0.1", peerPort)), getuid());
  // The neighbouring port gives a remote end that does not match. At 65535 it turns to 1, because
  // MakeTcpEndpoint refuses 65536.
  EXPECT_EQ(SocketOwner(Endpoint("127.0.0.1", peerPort), Endpoint("127.0.0.1", port == 65535 ? 1 : port + 1)),
            std::nullopt);
  // The sockets stay open until the lookups are done, since a closed connection loses its owner in
  // the kernel's table.
  close(accepted);
  close(client);
  close(listener);
}

TEST(SocketOwnerTest, AnIpv6SocketReachingAnIpv4ServerIsFoundToo) {
  const int client = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Tried before the listener is opened, so a skip leaves no socket behind.
  if (client < 0) GTEST_SKIP() << "this machine has no IPv6 sockets";
  int port = 0;
  const int listener = Listen(port);
  sockaddr_in6 server{};
  server.sin6_family = AF_INET6;
  // An IPv4-mapped address makes the IPv6 socket speak IPv4, so it can reach a listener bound to
  // 127.0.0.1. inet_pton answers 1 for text it understood.
  ASSERT_EQ(inet_pton(AF_INET6, "::ffff:127.0.0.1", &server.sin6_addr), 1);
  server.sin6_port = htons(static_cast<std::uint16_t>(port));
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
  int accepted = -1;
  const int peerPort = AcceptedPeerPort(listener, accepted);

  // The client's socket is in the IPv6 table, with mapped addresses.
  EXPECT_EQ(SocketOwner(Endpoint("127.0.0.1", peerPort), Endpoint("127.0.0.1", port)), getuid());
  close(accepted);
  close(client);
  close(listener);
}

}  // namespace
}  // namespace ostrel
