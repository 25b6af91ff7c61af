#include "local/preview_server_options.h"

#include <civetweb.h>

#include "local/loopback_names.h"

namespace ostrel {

std::optional<PreviewServerOptions> PreviewServerOptions::Make(const std::string& documentRoot,
                                                               const std::string& ports, bool localOnly) {
  std::string listening = ports;
  if (localOnly) {
    const bool ipv6 = mg_check_feature(MG_FEATURES_IPV6) != 0;
    auto loopback = LoopbackListeningPorts(ports, ipv6);
    if (!loopback) return std::nullopt;
    listening = std::move(*loopback);
  }
  PreviewServerOptions made;
  made.options_ = {
      {"listening_ports", listening},
      {"enable_directory_listing", "no"},
      {"document_root", documentRoot},
  };
  if (localOnly) made.options_.emplace_back("access_control_list", kLocalOnlyAccessList);
  // The servers answer every request themselves (ServeStaticFile); these
  // keep the library from running or exposing anything should a request
  // ever reach its own handlers: no CGI and no server-side includes, whatever
  // the names; no script or include page as a folder's index; no page of
  // another site may read the files (the library's default allows every
  // origin); browsers ask before they reuse a file.
  made.options_.emplace_back("cgi_pattern", "");
  made.options_.emplace_back("ssi_pattern", "");
  made.options_.emplace_back("index_files", "index.xhtml,index.html,index.htm");
  made.options_.emplace_back("access_control_allow_origin", "");
  made.options_.emplace_back("static_file_cache_control", "no-cache");
  // A browser fetches a page's files over one connection. mg_stop waits
  // for a connection kept open to time out: a short wait keeps stopping a
  // server that a browser still holds quick.
  made.options_.emplace_back("enable_keep_alive", "yes");
  made.options_.emplace_back("keep_alive_timeout_ms", "100");
  // Headers and body go out in separate writes; on a kept-alive connection
  // Nagle's algorithm would hold the body until the client's delayed ACK.
  made.options_.emplace_back("tcp_nodelay", "1");
  return made;
}

std::vector<const char*> PreviewServerOptions::ForLibrary() const {
  std::vector<const char*> pairs;
  for (const auto& [name, value] : options_) {
    pairs.push_back(name.c_str());
    pairs.push_back(value.c_str());
  }
  pairs.push_back(nullptr);
  return pairs;
}

std::optional<std::string> PreviewServerOptions::Value(const std::string& name) const {
  for (const auto& [key, value] : options_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

}  // namespace ostrel
