// Which host names and listening addresses are the loopback interface.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// True when a Host header names the loopback interface: "localhost", an
// IPv4 address in 127.0.0.0/8 or "[::1]", each with or without ":port".
// Anything else, a missing header included, is foreign: a page of another
// site that reached a local server by rebinding its name sends its own.
bool IsLoopbackHostHeader(const char* host);

// True when every entry of a listening-ports text ("127.0.0.1:8123,
// [::1]:8124") binds a loopback address; a bare port binds every interface.
bool BindsLoopbackOnly(std::string_view ports);

// The listening-ports text of a server that only this machine may reach:
// each entry keeps its port and suffix and listens on 127.0.0.1 instead of
// the address it named (a bare port names every interface). An entry that
// asks for IPv6 ("[addr]:port") listens on [::1] instead; "+port" (IPv4 and
// IPv6) on 127.0.0.1 and, when `ipv6` says the library can, on [::1].
// Nothing when an entry is none of these forms.
std::optional<std::string> LoopbackListeningPorts(std::string_view ports, bool ipv6);

// True when an Origin header is the origin of a page of the server on
// `port` of this machine, as a browser writes it: "http://127.0.0.1:PORT" or
// "http://localhost:PORT" (no ":PORT" for port 80).
bool IsOwnLoopbackOrigin(std::string_view origin, int port);

}  // namespace ostrel
