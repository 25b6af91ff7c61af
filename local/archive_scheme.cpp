/*
 * Serves entries of a packed archive file as script responses. The factory makes a new handler for
 * each request, and these handlers share one ArchiveSource, which reads, unpacks and may keep the
 * archive. A handler must first succeed in ProcessRequest, which picks the entry;
 * GetResponseHeaders then reports its length and repeated ReadResponse calls copy it out. The
 * source's mutex guards the kept archive, while each handler's own lock guards its read position.
 */
#include "archive_scheme.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "resource_archive.h"

namespace ostrel {
namespace {
constexpr char kArchivePrefix[] = "archive://";
// sizeof counts the terminating NUL, so 11 - 1 gives the 10 characters of the prefix.
constexpr std::size_t kArchivePrefixLength = sizeof kArchivePrefix - 1;
// The archive file is read whole for every request; a larger one is refused.
constexpr std::size_t kMaxArchiveFileSize = 256u << 20;
}  // namespace

// Opening at the end makes tellg give the size, which is checked before memory is taken. A file of
// exactly `maxSize` bytes is accepted, and an empty one gives an empty string. On a short read the
// result is false and `bytes` must not be used.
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
    // With an empty directory the path would begin with "/" and be looked up from the root of the
    // file system.
    if (directory.empty()) return false;
    return ReadBoundedFile(directory + "/" + kArchivePath, kMaxArchiveFileSize, bytes);
  };
}

ArchiveFileStamp BundleArchiveStamp(std::string resourcesDirectory) {
  return [directory = std::move(resourcesDirectory)](std::string& stamp) {
    if (directory.empty()) return false;
    struct stat status {};
    if (stat((directory + "/" + kArchivePath).c_str(), &status) != 0) return false;
    // The separators keep neighbouring numbers apart, so 1 and 23 cannot read like 12 and 3. The
    // change time also catches a rewrite after which the modification time was set back.
    stamp = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" +
            std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
            std::to_string(status.st_mtim.tv_nsec) + ":" + std::to_string(status.st_ctim.tv_sec) + "." +
            std::to_string(status.st_ctim.tv_nsec);
    return true;
  };
}

ArchiveSource::ArchiveSource(ArchiveFileReader reader, std::string password, ArchiveFileStamp stamp)
    : reader_(std::move(reader)), password_(std::move(password)), stamp_(std::move(stamp)) {}

std::shared_ptr<const ResourceArchive> ArchiveSource::Load() {
  std::string bytes;
  // The size is tested here too because the reader can be any function, not just the bounded one.
  if (!reader_ || !reader_(bytes) || bytes.size() > kMaxArchiveFileSize) return nullptr;
  auto archive = std::make_shared<ResourceArchive>();
  archive->Load(bytes, password_, false);
  return archive;
}

std::shared_ptr<const ResourceArchive> ArchiveSource::Current() {
  if (!stamp_) return Load();
  // Held through the load, so requests arriving together wait for one unpacking instead of each
  // doing their own. Callers get a shared pointer, so an archive in use survives being replaced
  // here.
  std::lock_guard<std::mutex> guard(lock_);
  std::string stamp;
  if (!stamp_(stamp)) {
    loaded_.reset();
    loadedStamp_.clear();
    return nullptr;
  }
  if (loaded_ && stamp == loadedStamp_) return loaded_;
  // The stamp is taken before the file is read: a change while it is read
  // shows as a new stamp at the next request, which reads the file again.
  loaded_ = Load();
  // A failed load leaves nothing kept, so the next request tries again even if the file is
  // unchanged.
  loadedStamp_ = loaded_ ? stamp : std::string();
  return loaded_;
}

std::shared_ptr<ArchiveSource> BundleArchiveSource(const std::string& resourcesDirectory, std::string password) {
  return std::make_shared<ArchiveSource>(BundleArchiveReader(resourcesDirectory), std::move(password),
                                         BundleArchiveStamp(resourcesDirectory));
}

bool ArchiveEntryName(const std::string& url, std::string& name) {
  if (url.find(kArchivePrefix) == std::string::npos) return false;
  if (url.size() < kArchivePrefixLength) return false;
  name = url.substr(kArchivePrefixLength);
  if (!name.empty() && name.back() == '/') name.pop_back();
  return true;
}

ArchiveResourceHandler::ArchiveResourceHandler(std::shared_ptr<ArchiveSource> source, const TrustedLocations* readers)
    : source_(std::move(source)), readers_(readers) {}

ArchiveResourceHandler::ArchiveResourceHandler(ArchiveFileReader reader, std::string password)
    : source_(std::make_shared<ArchiveSource>(std::move(reader), std::move(password))) {}

bool ArchiveResourceHandler::ProcessRequest(const std::string& url) {
  std::lock_guard<std::recursive_mutex> guard(handlerLock_);
  std::string name;
  if (!ArchiveEntryName(url, name)) return false;
  std::shared_ptr<const ArchiveEntry> entry;
  if (std::shared_ptr<const ResourceArchive> archive = source_ ? source_->Current() : nullptr) {
    entry = archive->FindFile(name);
  }
  if (!entry) return false;
  // The members change just once an entry is found. The shared pointer keeps the entry's bytes
  // alive after the local archive pointer is gone.
  body_ = std::move(entry);
  // Every entry is served with this type, whatever its name ends in.
  mimeType_ = "application/javascript";
  readOffset_ = 0;
  return true;
}

void ArchiveResourceHandler::GetResponseHeaders(ResourceResponse& response) {
  std::lock_guard<std::recursive_mutex> guard(handlerLock_);
  response.mimeType = mimeType_;
  response.status = 200;
  response.length = body_ ? static_cast<std::int64_t>(body_->data.size()) : 0;
  response.redirectUrl.clear();
}

// A 10-byte entry read through a 4-byte buffer gives 4, 4 and 2 bytes, then false with `bytesRead`
// at 0. An empty entry gives false at the first call.
bool ArchiveResourceHandler::ReadResponse(char* buffer, std::size_t bytesToRead, std::size_t& bytesRead) {
  std::lock_guard<std::recursive_mutex> guard(handlerLock_);
  bytesRead = 0;
  if (!body_ || readOffset_ >= body_->data.size()) return false;
  const std::size_t count = std::min(bytesToRead, body_->data.size() - readOffset_);
  std::memcpy(buffer, body_->data.data() + readOffset_, count);
  readOffset_ += count;
  bytesRead = count;
  return true;
}

// Without `readers` each origin is refused, which includes handlers made from a reader and a
// password.
bool ArchiveResourceHandler::AllowsCrossOriginRead(const std::string& origin) {
  // An origin is trusted when a document at its root would be; "null" (a
  // file, a sandboxed frame) never is.
  return readers_ != nullptr && origin.find("://") != std::string::npos &&
         IsTrustedDocument(origin + "/", *readers_);
}

ArchiveSchemeHandlerFactory::ArchiveSchemeHandlerFactory(std::shared_ptr<ArchiveSource> source,
                                                         const TrustedLocations* readers)
    : source_(std::move(source)), readers_(readers) {}

// Neither argument is needed, since the handler gets its address in ProcessRequest. Each request
// needs its own handler because the handler stores the read position.
std::shared_ptr<ResourceHandler> ArchiveSchemeHandlerFactory::Create(const std::string&, const std::string&) {
  return std::make_shared<ArchiveResourceHandler>(source_, readers_);
}

}  // namespace ostrel
