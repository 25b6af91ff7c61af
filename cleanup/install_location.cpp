#include "install_location.h"

#include "platform/linux/key_file_defaults.h"

namespace cleanup {

std::optional<std::string> ReadInstallLocation(int argc, const char* const* argv) {
  const ostrel::KeyFileDefaults defaults("cleanup", argc, argv);
  return defaults.GetString(kInstallLocationKey);
}

}  // namespace cleanup
