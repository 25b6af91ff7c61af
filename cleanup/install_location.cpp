/*
 * Settles which folder to remove; the key file is read only when the command line gave no path at
 * all.
 */
#include "install_location.h"

#include "platform/linux/key_file_defaults.h"

namespace cleanup {

std::optional<std::string> ResolveInstallLocation(const CommandLine& line) {
  if (line.installLocation) return line.installLocation;
  const ostrel::KeyFileDefaults store(ostrel::KeyFileDefaults::DefaultPath("cleanup"), {});
  return store.GetString(kInstallLocationKey);
}

}  // namespace cleanup
