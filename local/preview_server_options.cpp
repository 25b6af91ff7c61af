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
  // ever reach its own handlers. No CGI and no server-side includes, whatever
  // the names; no script or include file as a folder's index; no page of
  // another site may read the files (the library's default allows every
  // origin).
  made.options_.insert(made.options_.end(), {
                                                {"cgi_pattern", ""},
                                                {"ssi_pattern", ""},
                                                {"index_files", "index.xhtml,index.html,index.htm"},
                                                {"access_control_allow_origin", ""},
                                                {"access_control_allow_methods", ""},
                                                {"access_control_allow_headers", ""},
                                                {"static_file_cache_control", "no-cache"},
                                                // A browser fetches a page's files on one connection.
                                                {"enable_keep_alive", "yes"},
                                            });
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
