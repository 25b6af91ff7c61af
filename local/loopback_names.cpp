/*
 * Decides whether host names, listening entries and origins belong to the loopback interface, and
 * rewrites listening entries so that they do. Host headers and the loopback check share one host
 * and port splitter, while the rewriting does its own splitting because it also takes bare and "+"
 * ports. Numeric addresses are parsed by inet_pton, so no name is ever looked up. Text that fits
 * no accepted form is refused.
 */
#include "local/loopback_names.h"

#include <arpa/inet.h>

#include <cstring>
#include <string>

namespace ostrel {
namespace {

bool IsPortText(std::string_view text) {
  // Checks the form only: 99999 passes here and is turned down by IsPortNumber. The length limit
  // also keeps the sum there from overflowing.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsLoopbackIpv4(std::string_view text) {
  in_addr address{};
  // inet_pton needs a terminated string, which a view does not promise.
  const std::string copy(text);
  return inet_pton(AF_INET, copy.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool IsLoopbackIpv6(std::string_view text) {
  in6_addr address{};
  const std::string copy(text);
  return inet_pton(AF_INET6, copy.c_str(), &address) == 1 &&
         std::memcmp(&address, &in6addr_loopback, sizeof address) == 0;
}

// Folds only `a`; `b` has to be in lower case already.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

// Splits "host:port", "host", "[v6]:port" or "[v6]"; false when malformed.
bool SplitHostAndPort(std::string_view text, std::string_view& host, bool& bracketed) {
  // Brackets mark an IPv6 address, whose own colons would otherwise be taken for the one before
  // the port.
  bracketed = !text.empty() && text.front() == '[';
  std::string_view rest;
  if (bracketed) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
  } else {
    // An IPv6 address without brackets fails: "::1" splits at its first colon, leaving ":1" as the
    // port, which is not all digits.
    const std::size_t colon = text.find(':');
    host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
  }
  return rest.empty() || (rest.front() == ':' && IsPortText(rest.substr(1)));
}

bool IsIpv4(std::string_view text) {
  in_addr address{};
  const std::string copy(text);
  return inet_pton(AF_INET, copy.c_str(), &address) == 1;
}

bool IsIpv6(std::string_view text) {
  in6_addr address{};
  const std::string copy(text);
  return inet_pton(AF_INET6, copy.c_str(), &address) == 1;
}

bool IsPortNumber(std::string_view text) {
  if (!IsPortText(text)) return false;
  unsigned value = 0;
  for (char c : text) value = value * 10 + static_cast<unsigned>(c - '0');
  return value <= 65535;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsLoopbackHostHeader(const char* header) {
  if (header == nullptr) return false;
  std::string_view host;
  bool bracketed = false;
  if (!SplitHostAndPort(header, host, bracketed)) return false;
  if (bracketed) return IsLoopbackIpv6(host);
  return EqualsIgnoringCase(host, "localhost") || IsLoopbackIpv4(host);
}

bool BindsLoopbackOnly(std::string_view ports) {
  if (ports.empty()) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = ports.find(',', start);
    // When no comma is left, npos as the length takes the rest of the text.
    std::string_view entry = ports.substr(start, comma == std::string_view::npos ? comma : comma - start);
    // Suffixes: "s" for TLS, "r" for a redirect to TLS.
    while (!entry.empty() && (entry.back() == 's' || entry.back() == 'r')) entry.remove_suffix(1);
    std::string_view host;
    bool bracketed = false;
    // The splitter accepts a host without a port, so a bare "8123" would come back as a host; the
    // search for a colon turns it down.
    if (!SplitHostAndPort(entry, host, bracketed) || entry.find(':') == std::string_view::npos) return false;
    if (!(bracketed ? IsLoopbackIpv6(host) : IsLoopbackIpv4(host))) return false;
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

std::optional<std::string> LoopbackListeningPorts(std::string_view ports, bool ipv6) {
  std::string result;
  const auto add = [&](std::string_view address, std::string_view port, std::string_view suffix) {
    if (!result.empty()) result += ',';
    result.append(address).append(":").append(port).append(suffix);
  };
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = ports.find(',', start);
    std::string_view entry = TrimBlanks(ports.substr(start, comma == std::string_view::npos ? comma : comma - start));
    // Suffixes: "s" for TLS, "r" for a redirect to TLS.
    std::size_t keep = entry.size();
    while (keep > 0 && (entry[keep - 1] == 's' || entry[keep - 1] == 'r')) --keep;
    // Set aside so that the port can be checked as plain digits, then appended unchanged to each
    // address written for this entry.
    const std::string_view suffix = entry.substr(keep);
    entry = entry.substr(0, keep);

    if (IsPortNumber(entry)) {
      add("127.0.0.1", entry, suffix);
    } else if (!entry.empty() && entry.front() == '+' && IsPortNumber(entry.substr(1))) {
      add("127.0.0.1", entry.substr(1), suffix);
      if (ipv6) add("[::1]", entry.substr(1), suffix);
    } else {
      // The last colon is the one before the port even with IPv6: "[::]:8080" splits into "[::]"
      // and "8080", and becomes "[::1]:8080".
      const std::size_t colon = entry.rfind(':');
      if (colon == std::string_view::npos || !IsPortNumber(entry.substr(colon + 1))) return std::nullopt;
      const std::string_view host = entry.substr(0, colon);
      const std::string_view port = entry.substr(colon + 1);
      // The size test makes sure something stands between the brackets before they are cut off.
      if (host.size() > 2 && host.front() == '[' && host.back() == ']' && IsIpv6(host.substr(1, host.size() - 2))) {
        add("[::1]", port, suffix);
      } else if (IsIpv4(host)) {
        add("127.0.0.1", port, suffix);
      } else {
        return std::nullopt;
      }
    }
    if (comma == std::string_view::npos) return result;
    start = comma + 1;
  }
}

bool IsOwnLoopbackOrigin(std::string_view origin, int port) {
  const std::string portPart = port == 80 ? std::string() : ":" + std::to_string(port);
  // The whole text must be equal, so another scheme, another port or a trailing slash does not
  // match.
  return origin == "http://127.0.0.1" + portPart || origin == "http://localhost" + portPart;
}

}  // namespace ostrel
