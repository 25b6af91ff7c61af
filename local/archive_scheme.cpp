#include "archive_scheme.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "resource_archive.h"

namespace ostrel {
namespace {
constexpr char kArchivePrefix[] = "archive://";
constexpr std::size_t kArchivePrefixLength = sizeof kArchivePrefix - 1;
// The archive file is read whole for every request; a larger one is refused.
constexpr std::size_t kMaxArchiveFileSize = 256u << 20;
}  // namespace

bool ReadBoundedFile(const std::string& path, std::size_t maxSize, std::string& bytes) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > maxSize) return false;
  bytes.assign(static_cast<std::size_t>(size), '\0');
  file.seekg(0);
  return static_cast<bool>(file.read(bytes.data(), size));
}

ArchiveFileReader BundleArchiveReader(std::string resourcesDirectory) {
  return [directory = std::move(resourcesDirectory)](std::string& bytes) {
    if (directory.empty()) return false;
    return ReadBoundedFile(directory + "/" + kArchivePath, kMaxArchiveFileSize, bytes);
  };
}

bool ArchiveEntryName(const std::string& url, std::string& name) {
  if (url.find(kArchivePrefix) == std::string::npos) return false;
  if (url.size() < kArchivePrefixLength) return false;
  name = url.substr(kArchivePrefixLength);
  if (!name.empty() && name.back() == '/') name.pop_back();
  return true;
}

ArchiveResourceHandler::ArchiveResourceHandler(ArchiveFileReader reader, std::string password)
    : reader_(std::move(reader)), password_(std::move(password)) {}

bool ArchiveResourceHandler::ProcessRequest(const std::string& url) {
  std::lock_guard<std::recursive_mutex> guard(handlerLock_);
  std::string name;
  if (!ArchiveEntryName(url, name)) return false;
  std::optional<ArchiveEntry> entry;
  {
    std::string bytes;
    if (!reader_ || !reader_(bytes) || bytes.size() > kMaxArchiveFileSize) return false;
    ResourceArchive archive;
    archive.Load(bytes, password_, false);
    entry = archive.GetFile(name);
  }
  if (!entry) return false;
  body_ = std::move(entry->data);
  mimeType_ = "application/javascript";
  readOffset_ = 0;
  return true;
}

void ArchiveResourceHandler::GetResponseHeaders(ResourceResponse& response) {
  std::lock_guard<std::recursive_mutex> guard(handlerLock_);
  response.mimeType = mimeType_;
  response.status = 200;
  response.length = static_cast<std::int64_t>(body_.size());
  response.redirectUrl.clear();
}

bool ArchiveResourceHandler::ReadResponse(char* buffer, std::size_t bytesToRead, std::size_t& bytesRead) {
  std::lock_guard<std::recursive_mutex> guard(handlerLock_);
  bytesRead = 0;
  if (readOffset_ >= body_.size()) return false;
  const std::size_t count = std::min(bytesToRead, body_.size() - readOffset_);
  std::memcpy(buffer, body_.data() + readOffset_, count);
  readOffset_ += count;
  bytesRead = count;
  return true;
}

ArchiveSchemeHandlerFactory::ArchiveSchemeHandlerFactory(ArchiveFileReader reader, std::string password)
    : reader_(std::move(reader)), password_(std::move(password)) {}

std::shared_ptr<ResourceHandler> ArchiveSchemeHandlerFactory::Create(const std::string&, const std::string&) {
  return std::make_shared<ArchiveResourceHandler>(reader_, password_);
}

}  // namespace ostrel
