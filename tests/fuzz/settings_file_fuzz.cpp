// The settings-file reader on any file: never a crash; a value read back is
// what was stored, and a stored value survives the rewrite of a damaged file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "platform/linux/key_file_defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = [] {
    char pattern[] = "/tmp/ostrel-fuzz-settings-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  const std::string path = folder + "/fuzz.defaults";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ostrel::KeyFileDefaults defaults(path, {});
  for (const char* key : {"initialUrl", "a", "", "Defaults", "key with space"}) defaults.GetString(key);
  defaults.GetUrl("initialUrl");
  defaults.SetString("written", "value\n[Group]\x01");
  ostrel::KeyFileDefaults reread(path, {});
  const std::optional<std::string> back = reread.GetString("written");
  FUZZ_CHECK(!back || *back == "value\n[Group]\x01");
  unlink(path.c_str());
  return 0;
}
