#include "local/static_files.h"

#include <civetweb.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "local/http_conditions.h"

namespace ostrel {
namespace {

// The library's default index files, less the ones it would run.
constexpr const char* kIndexFiles[] = {"index.xhtml", "index.html", "index.htm"};
constexpr char kAllowedMethods[] = "GET, HEAD, OPTIONS";
// Browsers may keep a copy, but ask before each use.
constexpr char kCacheControl[] = "no-cache";
constexpr std::size_t kChunk = 64 * 1024;
// Room before a piece of a file for the header block sent with it.
constexpr std::size_t kHeadRoom = 4096;

struct HeaderLine {
  const char* name;
  std::string value;
};

// An HTTP date. strftime would follow the process's locale, which GTK sets
// from the user's.
std::string HttpDate(std::time_t time) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday % 7], parts.tm_mday,
                kMonths[parts.tm_mon % 12], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

// Percent-encodes a decoded path for a Location header: what may stand in a
// path as it is stays, everything else (controls, spaces, "%", "?", "#",
// bytes beyond ASCII) is escaped.
std::string EncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::strchr("-._~/!$&'()*+,;=:@", c) != nullptr;
    if (plain && c != 0) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

// Escapes what cannot stand in a header of a query string the client sent.
std::string EncodeQuery(std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : query) {
    if (c > 0x20 && c < 0x7f) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

// True when the client may keep the connection after this answer, by the
// rule the library applies once the handler returns: a "Connection" header
// that names keep-alive, or none on HTTP/1.1.
bool ClientKeepsAlive(mg_connection* connection) {
  if (const char* header = mg_get_header(connection, "Connection"); header != nullptr) {
    std::string_view rest(header);
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      std::string_view token = rest.substr(0, comma);
      while (!token.empty() && (token.front() == ' ' || token.front() == '\t')) token.remove_prefix(1);
      while (!token.empty() && (token.back() == ' ' || token.back() == '\t')) token.remove_suffix(1);
      if (token.size() == 10 && strncasecmp(token.data(), "keep-alive", 10) == 0) return true;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    return false;
  }
  const mg_request_info* info = mg_get_request_info(connection);
  return info != nullptr && info->http_version != nullptr && std::strcmp(info->http_version, "1.1") == 0;
}

// The Date header's text, made once a second per worker thread.
std::string_view CurrentHttpDate() {
  thread_local std::time_t second = -1;
  thread_local std::string text;
  const std::time_t now = std::time(nullptr);
  if (now != second) {
    text = HttpDate(now);
    second = now;
  }
  return text;
}

class Responder {
 public:
  Responder(mg_connection* connection, bool head) : connection_(connection), head_(head) {}

  // Status and header lines, with Date and Connection, written into the
  // answer's buffer; Send puts them on the wire together with the start of
  // the body, in one write (the library's own header calls write every line
  // on its own, each a packet of its own). Answers the status: the library
  // lets nothing be sent on a connection it took for a WebSocket handshake,
  // which then gets a bare refusal and ends.
  int Begin(int status, const std::vector<HeaderLine>& headers, bool endConnection) {
    if (mg_response_header_start(connection_, status) != 0) {
      static constexpr char kRefusal[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      mg_disable_connection_keep_alive(connection_);
      mg_write(connection_, kRefusal, sizeof kRefusal - 1);
      refused_ = true;
      return 400;
    }
    // The library ends the connection after the answer by the same rule.
    const bool keepAlive = !endConnection && ClientKeepsAlive(connection_);
    if (!keepAlive) mg_disable_connection_keep_alive(connection_);
    const mg_request_info* info = mg_get_request_info(connection_);
    const char* version = info != nullptr && info->http_version != nullptr ? info->http_version : "1.1";
    out_.clear();
    out_ += "HTTP/";
    out_ += version;
    out_ += ' ';
    out_ += std::to_string(status);
    out_ += ' ';
    out_ += mg_get_response_code_text(connection_, status);
    out_ += "\r\n";
    for (const HeaderLine& header : headers) {
      out_ += header.name;
      out_ += ": ";
      out_ += header.value;
      out_ += "\r\n";
    }
    out_ += "Date: ";
    out_ += CurrentHttpDate();
    out_ += keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
    return status;
  }

  // Sends what Begin wrote, with no body.
  void Send() {
    if (refused_) return;
    Write(out_.data(), out_.size());
  }

  // A short text answer for what is not a file.
  int Text(int status, std::string_view text, std::vector<HeaderLine> headers = {}, bool endConnection = false) {
    headers.push_back({"Content-Type", "text/plain; charset=utf-8"});
    headers.push_back({"Content-Length", std::to_string(text.size())});
    headers.push_back({"Cache-Control", kCacheControl});
    const int sent = Begin(status, headers, endConnection);
    if (!head_ && !refused_) out_.append(text);
    Send();
    return sent;
  }

  // Sends what Begin wrote and then `length` bytes of the open file from
  // `offset`; the first piece goes out in the same write as the headers. A
  // file that shrinks while it is sent cannot fill the promised length;
  // the connection then ends, so that the client sees the answer cut rather
  // than mistaking the next one for its rest.
  void Body(int fd, std::uint64_t offset, std::uint64_t length) {
    if (refused_) return;
    if (head_ || length == 0) return Send();
    char* const buffer = FileBuffer();
    std::size_t headLength = out_.size();
    if (headLength > kHeadRoom) {  // not with the headers made here; still correct
      if (!Write(out_.data(), headLength)) return Cut();
      headLength = 0;
    } else {
      std::memcpy(buffer, out_.data(), headLength);
    }
    std::size_t filled = headLength;
    while (length > 0) {
      const std::size_t room = kHeadRoom + kChunk - filled;
      const std::size_t want = length < room ? static_cast<std::size_t>(length) : room;
      const ssize_t got = pread(fd, buffer + filled, want, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (filled > 0) Write(buffer, filled);
        return Cut();
      }
      if (!Write(buffer, filled + static_cast<std::size_t>(got))) return Cut();
      filled = 0;
      offset += static_cast<std::uint64_t>(got);
      length -= static_cast<std::uint64_t>(got);
    }
  }

 private:
  bool Write(const char* data, std::size_t size) {
    return mg_write(connection_, data, size) == static_cast<int>(size);
  }
  void Cut() { mg_disable_connection_keep_alive(connection_); }

  mg_connection* connection_;
  bool head_;
  bool refused_ = false;
  // One of each per worker thread, kept between answers: no allocation per
  // request once the header block has grown.
  std::string& out_ = HeaderBuffer();

  static std::string& HeaderBuffer() {
    thread_local std::string buffer;
    return buffer;
  }
  // The headers, then a piece of the file.
  static char* FileBuffer() {
    thread_local const std::unique_ptr<char[]> buffer(new char[kHeadRoom + kChunk]);
    return buffer.get();
  }
};

// Opens a regular file, never anything else (a pipe would hold the worker,
// a device is not the folder's content). The file is checked by its path
// first (`byPath`, when the caller has just looked) and by the open
// descriptor after.
int OpenRegularFile(const std::string& path, struct stat& status, const struct stat* byPath = nullptr) {
  struct stat looked {};
  if (byPath == nullptr) {
    if (stat(path.c_str(), &looked) != 0) return -1;
    byPath = &looked;
  }
  if (!S_ISREG(byPath->st_mode)) return -1;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

int SendFile(Responder& responder, mg_connection* connection, int fd, const struct stat& file,
             const std::string& path) {
  const std::string tag = EntityTag(file);
  std::vector<HeaderLine> headers = {
      {"ETag", tag},
      {"Last-Modified", HttpDate(file.st_mtim.tv_sec)},
      {"Cache-Control", kCacheControl},
  };
  // The entity tag alone decides: If-Modified-Since counts whole seconds,
  // so it cannot tell two saves within one second apart, and is not used.
  if (const char* noneMatch = mg_get_header(connection, "If-None-Match");
      noneMatch != nullptr && NoneMatchHits(noneMatch, tag)) {
    const int sent = responder.Begin(304, headers, false);
    responder.Send();
    return sent;
  }

  const auto size = static_cast<std::uint64_t>(file.st_size);
  ByteRange range;
  const char* rangeHeader = mg_get_header(connection, "Range");
  const char* ifRange = mg_get_header(connection, "If-Range");
  if (rangeHeader != nullptr && (ifRange == nullptr || tag == ifRange)) range = ParseByteRange(rangeHeader, size);
  if (range.kind == ByteRange::Kind::Unsatisfiable) {
    return responder.Text(416, "Error 416: Range Not Satisfiable\n",
                          {{"Content-Range", "bytes */" + std::to_string(size)}});
  }

  headers.push_back({"Content-Type", mg_get_builtin_mime_type(path.c_str())});
  headers.push_back({"Accept-Ranges", "bytes"});
  if (range.kind == ByteRange::Kind::Part) {
    const std::uint64_t length = range.last - range.first + 1;
    headers.push_back({"Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                            std::to_string(range.last) + "/" + std::to_string(size)});
    headers.push_back({"Content-Length", std::to_string(length)});
    const int sent = responder.Begin(206, headers, false);
    responder.Body(fd, range.first, length);
    return sent;
  }
  headers.push_back({"Content-Length", std::to_string(size)});
  const int sent = responder.Begin(200, headers, false);
  responder.Body(fd, 0, size);
  return sent;
}

bool HasParentSegment(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (segment == "..") return true;
    if (slash == std::string_view::npos) return false;
    start = slash + 1;
  }
  return false;
}

}  // namespace

int ServeStaticFile(mg_connection* connection, const char* root) {
  const mg_request_info* info = mg_get_request_info(connection);
  const char* method = info != nullptr ? info->request_method : nullptr;
  const bool head = method != nullptr && std::strcmp(method, "HEAD") == 0;
  Responder responder(connection, head);
  if (method == nullptr) return responder.Text(400, "Error 400: Bad Request\n", {}, true);

  if (std::strcmp(method, "OPTIONS") == 0) {
    const int sent = responder.Begin(200, {{"Allow", kAllowedMethods}, {"Content-Length", "0"}}, false);
    responder.Send();
    return sent;
  }
  // Anything else may bring a body, which is not read: the connection ends.
  if (!head && std::strcmp(method, "GET") != 0) {
    return responder.Text(405, "Error 405: Method Not Allowed\n", {{"Allow", kAllowedMethods}}, true);
  }

  // The library's cleaned path: decoded, without "." and ".." segments.
  const char* local = info->local_uri;
  if (local == nullptr || local[0] != '/' || HasParentSegment(local)) {
    return responder.Text(400, "Error 400: Bad Request\n", {}, true);
  }
  if (root == nullptr || root[0] == '\0') return responder.Text(404, "Error 404: Not Found\n");
  const std::string localPath = local;
  const std::string path = std::string(root) + localPath;

  struct stat status {};
  const bool found = stat(path.c_str(), &status) == 0;
  if (found && S_ISDIR(status.st_mode)) {
    if (localPath.back() != '/') {
      std::string location = EncodePath(localPath) + "/";
      if (info->query_string != nullptr) location += "?" + EncodeQuery(info->query_string);
      return responder.Text(301, "Moved Permanently\n", {{"Location", location}});
    }
    for (const char* index : kIndexFiles) {
      const std::string indexPath = path + index;
      const int fd = OpenRegularFile(indexPath, status);
      if (fd < 0) continue;
      const int sent = SendFile(responder, connection, fd, status, indexPath);
      close(fd);
      return sent;
    }
    return responder.Text(403, "Error 403: Directory Listing Denied\n");
  }

  if (!found) return responder.Text(404, "Error 404: Not Found\n");
  const struct stat byPath = status;
  const int fd = OpenRegularFile(path, status, &byPath);
  if (fd < 0) return responder.Text(404, "Error 404: Not Found\n");
  const int sent = SendFile(responder, connection, fd, status, path);
  close(fd);
  return sent;
}

}  // namespace ostrel
