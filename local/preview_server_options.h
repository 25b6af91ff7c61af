// The options a preview server is started with: the folder, the listening
// ports, no folder listing, the access list of local-only servers, and the
// library's defaults that would run or expose more than the folder's files
// turned off.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// Every address but 127.0.0.1 is refused.
inline constexpr char kLocalOnlyAccessList[] = "-0.0.0.0/0,+127.0.0.1";

class PreviewServerOptions {
 public:
  // Nothing when a local-only server's ports text cannot be bound to the
  // loopback interface alone (see LoopbackListeningPorts).
  static std::optional<PreviewServerOptions> Make(const std::string& documentRoot, const std::string& ports,
                                                  bool localOnly);

  // Name and value pairs ended by a null name, as mg_start takes them; valid
  // while this object lives.
  std::vector<const char*> ForLibrary() const;

  // The value given for an option, or nothing.
  std::optional<std::string> Value(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, std::string>> options_;
};

}  // namespace ostrel
