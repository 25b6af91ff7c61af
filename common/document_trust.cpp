#include "common/document_trust.h"

#include <algorithm>
#include <cctype>

namespace ostrel {
namespace {

struct ParsedUrl {
  std::string scheme;  // lower case
  bool hasAuthority = false;
  std::string authority;
  std::string path;  // still percent-encoded; no query or fragment
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<ParsedUrl> Parse(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
    return std::nullopt;
  }
  // Refuses a colon that does not end a scheme: in "a/b:c" the slash before it is no scheme
  // character.
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  ParsedUrl parsed;
  parsed.scheme = Lower(url.substr(0, colon));
  std::string rest = url.substr(colon + 1);
  // The query goes before the authority is read; otherwise the slash in "//host?x=/a" would count
  // as the start of the path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.rfind("//", 0) == 0) {
    parsed.hasAuthority = true;
    const std::size_t slash = rest.find('/', 2);
    parsed.authority = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
    parsed.path = slash == std::string::npos ? "" : rest.substr(slash);
  } else {
    parsed.path = rest;
  }
  return parsed;
}

// scheme://host[:port] with the user part dropped, the host in lower case
// and the scheme's default port left out; nullopt without a host.
std::optional<std::string> Origin(const ParsedUrl& url) {
  if (!url.hasAuthority) return std::nullopt;
  std::string hostPort = url.authority.substr(url.authority.rfind('@') == std::string::npos
                                                  ? 0
                                                  : url.authority.rfind('@') + 1);
  hostPort = Lower(hostPort);
  const std::size_t bracket = hostPort.rfind(']');
  const std::size_t colon = hostPort.rfind(':');
  // A colon inside the brackets of an IPv6 host is not a port separator: "[::1]" stays whole,
  // while "[::1]:80" loses its port under http.
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
    const std::string port = hostPort.substr(colon + 1);
    const bool isDefault = port.empty() || ((url.scheme == "http" || url.scheme == "ws") && port == "80") ||
                           ((url.scheme == "https" || url.scheme == "wss") && port == "443");
    if (isDefault) hostPort.erase(colon);
  }
  if (hostPort.empty()) return std::nullopt;
  return url.scheme + "://" + hostPort;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The decoded absolute path of a file: URL; nullopt for a broken escape,
// U+0000, a relative path, "." or ".." segments or a foreign host.
std::optional<std::string> FilePath(const ParsedUrl& url) {
  if (url.scheme != "file" || !url.hasAuthority) return std::nullopt;
  if (!url.authority.empty() && Lower(url.authority) != "localhost") return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < url.path.size(); ++i) {
    if (url.path[i] != '%') {
      path += url.path[i];
      continue;
    }
    // Both digits must lie within the path, so "%4" at its end is refused.
    if (i + 2 >= url.path.size()) return std::nullopt;
    const int high = HexDigit(url.path[i + 1]);
    const int low = HexDigit(url.path[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return std::nullopt;
  // Segments are tested after decoding, so "%2e%2e" is refused like "..". Without this, /www/../x
  // would pass the folder prefix test in Holds.
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return std::nullopt;
    start = end + 1;
  }
  return path;
}

bool Holds(const std::string& location, const ParsedUrl& url) {
  if (location.rfind("file://", 0) == 0) {
    const std::string folder = location.substr(7);
    const std::optional<std::string> path = FilePath(url);
    // The closing slash makes the prefix end at a folder boundary: /www/ holds /www/a.html but not
    // /www2/a.html.
    return !folder.empty() && folder.back() == '/' && path && path->rfind(folder, 0) == 0;
  }
  if (location.find("://") == std::string::npos) {
    return !location.empty() && location.back() == ':' && url.scheme + ":" == Lower(location);
  }
  const std::optional<ParsedUrl> parsedLocation = Parse(location);
  if (!parsedLocation || url.scheme == "file") return false;
  const std::optional<std::string> origin = Origin(url);
  // The first test matters because two missing origins would compare equal.
  return origin && origin == Origin(*parsedLocation);
}

}  // namespace

std::optional<std::size_t> TrustedLocationOf(const std::string& url, const TrustedLocations& trusted) {
  const std::optional<ParsedUrl> parsed = Parse(url);
  if (!parsed) return std::nullopt;
  // The order of the list counts: a document held by two locations gets the lower index.
  for (std::size_t i = 0; i < trusted.size(); ++i) {
    if (Holds(trusted[i], *parsed)) return i;
  }
  return std::nullopt;
}

bool IsTrustedDocument(const std::string& url, const TrustedLocations& trusted) {
  return TrustedLocationOf(url, trusted).has_value();
}

// Looks at the scheme alone, so it is also true for file URLs that FilePath refuses, such as one
// with a foreign host.
bool IsFileUrl(const std::string& url) {
  const std::optional<ParsedUrl> parsed = Parse(url);
  return parsed && parsed->scheme == "file";
}

bool FrameMayUseBridge(const std::string& frameUrl, const std::string& mainFrameUrl, bool isMainFrame,
                       const TrustedLocations& trusted) {
  const std::optional<std::size_t> frame = TrustedLocationOf(frameUrl, trusted);
  if (!frame) return false;
  if (isMainFrame) return true;
  // A subframe needs the same location as the main frame, not just any trusted one: an archive:
  // frame (index 1) in a page from the www folder (index 0) is refused. An untrusted main frame
  // yields no index and so never equals the frame's.
  return TrustedLocationOf(mainFrameUrl, trusted) == frame;
}

std::optional<std::string> TrustedLocationOfStartPage(const std::string& url) {
  const std::optional<ParsedUrl> parsed = Parse(url);
  if (!parsed) return std::nullopt;
  if (parsed->scheme == "file") {
    const std::optional<std::string> path = FilePath(*parsed);
    if (!path) return std::nullopt;
    return "file://" + path->substr(0, path->rfind('/') + 1);
  }
  if (parsed->scheme == "archive") return std::string("archive:");
  if (parsed->scheme != "http" && parsed->scheme != "https") return std::nullopt;
  return Origin(*parsed);
}

TrustedLocations TrustedLocationsFor(const std::string& wwwFolder, const std::optional<std::string>& startUrl) {
  std::string folder = wwwFolder;
  // Holds matches no file location that lacks the closing slash.
  if (folder.empty() || folder.back() != '/') folder += '/';
  TrustedLocations trusted = {"file://" + folder, "archive:"};
  if (startUrl) {
    std::optional<std::string> start = TrustedLocationOfStartPage(*startUrl);
    // A start page directly in the www folder gives a location already listed, which is not added
    // twice.
    if (start && std::find(trusted.begin(), trusted.end(), *start) == trusted.end()) trusted.push_back(*start);
  }
  return trusted;
}

}  // namespace ostrel
