// Which host names and listening addresses are the loopback interface.
#pragma once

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

}  // namespace ostrel
