#include "key_file_defaults.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ostrel {
namespace {

constexpr char kGroup[] = "Defaults";
constexpr char kSetAsideSuffix[] = ".bad";

// A key file read from `text`; null when GLib refuses the text.
GKeyFile* ParseKeyFile(std::string_view text) {
  GKeyFile* file = g_key_file_new();
  if (!g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
    g_key_file_free(file);
    return nullptr;
  }
  return file;
}

// Moves `from` to `to` unless something is at `to` already.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: look first. Only another writer of the
  // same settings at the same moment could slip in between.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string SetAsideName(const std::string& path, int copy) {
  return copy <= 1 ? path + kSetAsideSuffix : path + "." + std::to_string(copy) + kSetAsideSuffix;
}

std::string SetSettingsFileAside(const std::string& path) {
  for (int copy = 1; copy <= kMaxSetAsideCopies; ++copy) {
    const std::string aside = SetAsideName(path, copy);
    const int error = RenameWithoutReplacing(path, aside);
    if (error == 0) return aside;
    if (error != EEXIST && error != ENOTEMPTY) {
      errno = error;
      return {};
    }
  }
  errno = EEXIST;
  return {};
}

SettingsFile ReadSettingsFile(const std::string& path) {
  SettingsFile file;
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    file.state = errno == ENOENT || errno == ENOTDIR ? SettingsFile::State::Missing : SettingsFile::State::Unreadable;
    return file;
  }
  file.state = SettingsFile::State::Unreadable;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
      static_cast<std::size_t>(info.st_size) <= kMaxSettingsFileSize) {
    std::string text;
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      if (got == 0) {
        file.state = SettingsFile::State::Read;
        file.text = std::move(text);
        break;
      }
      text.append(buffer, static_cast<std::size_t>(got));
      if (text.size() > kMaxSettingsFileSize) break;  // grew while being read
    }
  }
  ::close(fd);
  return file;
}

std::optional<std::string> KeyFileString(std::string_view text, const std::string& group, const std::string& key) {
  GKeyFile* file = ParseKeyFile(text);
  if (file == nullptr) return std::nullopt;
  gchar* value = g_key_file_get_string(file, group.c_str(), key.c_str(), nullptr);
  std::optional<std::string> out;
  if (value != nullptr) out = std::string(value);
  g_free(value);
  g_key_file_free(file);
  return out;
}

KeyFileDefaults::KeyFileDefaults(const std::string& program, int argc, const char* const* argv)
    : KeyFileDefaults(DefaultPath(program), ArgumentDomain(argc, argv)) {}

KeyFileDefaults::KeyFileDefaults(std::string path, std::map<std::string, std::string> argumentDomain)
    : path_(std::move(path)), argumentDomain_(std::move(argumentDomain)) {}

std::string KeyFileDefaults::DefaultPath(const std::string& program) {
  return DefaultPath(program, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string KeyFileDefaults::DefaultPath(const std::string& program, const char* xdgConfigHome, const char* home) {
  const std::string file = "/ostrel/" + program + ".defaults";
  if (xdgConfigHome != nullptr && *xdgConfigHome != '\0') return xdgConfigHome + file;
  if (home != nullptr && *home != '\0') return std::string(home) + "/.config" + file;
  return {};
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
  if (path_.empty()) return std::nullopt;
  const SettingsFile file = ReadSettingsFile(path_);
  if (file.state != SettingsFile::State::Read) return std::nullopt;
  return KeyFileString(file.text, kGroup, key);
}

void KeyFileDefaults::SetString(const std::string& key, const std::string& value) { Store(key, value); }

void KeyFileDefaults::Remove(const std::string& key) { Store(key, std::nullopt); }

void KeyFileDefaults::Store(const std::string& key, const std::optional<std::string>& value) {
  if (path_.empty()) return;
  const SettingsFile existing = ReadSettingsFile(path_);
  GKeyFile* file = existing.state == SettingsFile::State::Read ? ParseKeyFile(existing.text) : nullptr;
  if (file == nullptr && existing.state != SettingsFile::State::Missing) {
    // The user's file is not ours to lose: it goes aside, as it is (a link
    // as the link), before a new one takes its place.
    const std::string aside = SetSettingsFileAside(path_);
    if (aside.empty()) {
      g_log("Ostrel", G_LOG_LEVEL_DEBUG, "settings file %s kept, nothing written: %s", path_.c_str(),
            g_strerror(errno));
      return;
    }
  }
  if (file != nullptr) {
    // A setting that already holds what it is given is not written again
    // (start-up sets one at every launch).
    gchar* current = g_key_file_get_string(file, kGroup, key.c_str(), nullptr);
    const bool unchanged = value ? current != nullptr && *value == current : current == nullptr;
    g_free(current);
    if (unchanged) {
      g_key_file_free(file);
      return;
    }
  }
  if (file == nullptr) file = g_key_file_new();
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
