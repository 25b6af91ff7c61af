#include "key_file_defaults.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>

namespace ostrel {
namespace {

constexpr char kGroup[] = "Defaults";

GKeyFile* LoadKeyFile(const std::string& path) {
  GKeyFile* file = g_key_file_new();
  g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
  return file;
}

}  // namespace

KeyFileDefaults::KeyFileDefaults(const std::string& program, int argc, const char* const* argv)
    : KeyFileDefaults(DefaultPath(program), ArgumentDomain(argc, argv)) {}

KeyFileDefaults::KeyFileDefaults(std::string path, std::map<std::string, std::string> argumentDomain)
    : path_(std::move(path)), argumentDomain_(std::move(argumentDomain)) {}

std::string KeyFileDefaults::DefaultPath(const std::string& program) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = config != nullptr && *config != '\0' ? config : std::string(home ? home : "") + "/.config";
  return base + "/ostrel/" + program + ".defaults";
}

std::map<std::string, std::string> KeyFileDefaults::ArgumentDomain(int argc, const char* const* argv) {
  std::map<std::string, std::string> domain;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string name = argv[i] != nullptr ? argv[i] : "";
    if (name.size() < 2 || name[0] != '-' || name[1] == '-') continue;
    domain.emplace(name.substr(1), argv[i + 1] != nullptr ? argv[i + 1] : "");
    ++i;
  }
  return domain;
}

std::optional<std::string> KeyFileDefaults::GetString(const std::string& key) const {
  auto argument = argumentDomain_.find(key);
  if (argument != argumentDomain_.end()) return argument->second;
  GKeyFile* file = LoadKeyFile(path_);
  gchar* value = g_key_file_get_string(file, kGroup, key.c_str(), nullptr);
  std::optional<std::string> out;
  if (value != nullptr) out = std::string(value);
  g_free(value);
  g_key_file_free(file);
  return out;
}

void KeyFileDefaults::SetString(const std::string& key, const std::string& value) { Store(key, value); }

void KeyFileDefaults::Remove(const std::string& key) { Store(key, std::nullopt); }

void KeyFileDefaults::Store(const std::string& key, const std::optional<std::string>& value) {
  GKeyFile* file = LoadKeyFile(path_);
  if (value) {
    g_key_file_set_string(file, kGroup, key.c_str(), value->c_str());
  } else {
    g_key_file_remove_key(file, kGroup, key.c_str(), nullptr);
  }
  gchar* folder = g_path_get_dirname(path_.c_str());
  g_mkdir_with_parents(folder, 0700);
  g_free(folder);
  // Written through a temporary file and a rename, so a crash never leaves a
  // half-written store.
  g_key_file_save_to_file(file, path_.c_str(), nullptr);
  g_key_file_free(file);
}

}  // namespace ostrel
