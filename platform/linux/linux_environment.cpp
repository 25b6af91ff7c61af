/*
 * Answers questions about the process from environment variables, the filesystem and the
 * executable's path. That path is fixed at construction and the bundle is worked out from it on
 * each call, while variables and files are read afresh. In the shared lookup, a variable that is
 * set but empty counts as unset. When the executable, a resource or the working directory cannot
 * be found, the answer is an empty string.
 */
#include "linux_environment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace ostrel {
namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

std::string HomeDirectory() { return EnvOr("HOME", "/"); }

std::string ReadSelfExecutable() {
  // With an error_code, a link that cannot be read gives an empty path instead of an exception.
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

// "a/b/c" gives "a/b"; a bare name or an empty path gives ".".
std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string LanguageIdentifierFromLocale(const std::string& locale) {
  // Cuts at whichever of '.' and '@' comes first: "sr_RS@latin" becomes "sr_RS", then "sr-RS".
  // Without either, npos keeps the whole string.
  std::string language = locale.substr(0, locale.find_first_of(".@"));
  // Compared after the cut, so "C.UTF-8" also gives "en".
  if (language == "C" || language == "POSIX") return "en";
  for (char& c : language) {
    if (c == '_') c = '-';
  }
  return language;
}

std::string BundlePathForExecutable(const std::string& executablePath) {
  const std::filesystem::path executable(executablePath);
  // Only the two folder names are compared; the disk is not touched and ".app" is not required:
  // "/a/X/Contents/MacOS/x" gives "/a/X".
  const std::filesystem::path macos = executable.parent_path();
  const std::filesystem::path contents = macos.parent_path();
  if (macos.filename() != "MacOS" || contents.filename() != "Contents") return {};
  return contents.parent_path().string();
}

std::string PercentEncodedFileUrl(const std::string& absolutePath) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // Bytes are taken as unsigned so that values above 0x7F index kHex correctly: C3 A9 becomes
  // "%C3%A9", and a space becomes "%20".
  for (unsigned char c : absolutePath) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

LinuxEnvironment::LinuxEnvironment() : executablePath_(ReadSelfExecutable()) {}
LinuxEnvironment::LinuxEnvironment(std::string executablePath) : executablePath_(std::move(executablePath)) {}

double LinuxEnvironment::AbsoluteTimeNow() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::vector<std::string> LinuxEnvironment::PreferredLanguages() const {
  // LANGUAGE lists languages in order of preference; otherwise the message
  // locale names the one language.
  std::vector<std::string> languages;
  std::istringstream list(EnvOr("LANGUAGE", ""));
  for (std::string entry; std::getline(list, entry, ':');) {
    if (!entry.empty()) languages.push_back(LanguageIdentifierFromLocale(entry));
  }
  // LC_ALL wins over LC_MESSAGES, which wins over LANG; the result counts only when LANGUAGE gave
  // no entry.
  const std::string locale = EnvOr("LC_ALL", EnvOr("LC_MESSAGES", EnvOr("LANG", "")));
  if (languages.empty() && !locale.empty()) languages.push_back(LanguageIdentifierFromLocale(locale));
  return languages;
}

std::string LinuxEnvironment::UserApplicationSupportDirectory() const {
  return EnvOr("XDG_DATA_HOME", HomeDirectory() + "/.local/share");
}

std::string LinuxEnvironment::UserCacheDirectory() const {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  return cache != nullptr && cache[0] == '/' ? std::string(cache) : HomeDirectory() + "/.cache";
}

std::string LinuxEnvironment::BundlePath() const {
  const std::string bundle = BundlePathForExecutable(executablePath_);
  // A program outside a bundle gets the folder that holds it.
  return bundle.empty() ? Directory(executablePath_) : bundle;
}

bool LinuxEnvironment::RunningFromBundle() const {
  const std::string bundle = BundlePathForExecutable(executablePath_);
  struct stat info {};
  // The right shape is not enough: the folder must also exist at the time of the call.
  return !bundle.empty() && stat(bundle.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string LinuxEnvironment::BundleResourcePath(const std::string& name, const std::string& type) const {
  const std::string path = BundlePath() + "/Contents/Resources/" + name + (type.empty() ? "" : "." + type);
  return FileExists(path) ? path : std::string();
}

std::string LinuxEnvironment::CurrentWorkingDirectory() const {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string() : path.string();
}

bool LinuxEnvironment::FileExists(const std::string& path) const {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::string LinuxEnvironment::FileUrlFromPath(const std::string& path) const { return PercentEncodedFileUrl(path); }

}  // namespace ostrel
