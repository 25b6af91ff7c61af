// The "archive" URL scheme: scripts served from the page's resource archive.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "common/document_trust.h"
#include "platform/engine/scheme_handler.h"

namespace ostrel {

inline constexpr char kArchiveScheme[] = "archive";
// Relative to the Resources directory of the bundle.
inline constexpr char kArchivePath[] = "../www/ostrel/resources.archive";

class ResourceArchive;
struct ArchiveEntry;

// Reads the whole archive file; false when it cannot be read.
using ArchiveFileReader = std::function<bool(std::string& bytes)>;
// Describes the archive file as it stands, so that the description changes
// whenever the file is replaced or rewritten; false when the file cannot be
// examined.
using ArchiveFileStamp = std::function<bool(std::string& stamp)>;

// Reads the file at `path` when it holds at most `maxSize` bytes.
bool ReadBoundedFile(const std::string& path, std::size_t maxSize, std::string& bytes);
// Reads the archive of the bundle whose Resources directory is given.
ArchiveFileReader BundleArchiveReader(std::string resourcesDirectory);
// The device, inode, size and modification and change times of that file.
ArchiveFileStamp BundleArchiveStamp(std::string resourcesDirectory);

// The unpacked archive that requests look their entries up in. Without a
// stamp, every request reads and unpacks the file anew. With one, the
// unpacked archive is kept from one request to the next for as long as the
// file's stamp stays the same, and dropped when the file goes away. Safe to
// use from several threads at once.
class ArchiveSource {
 public:
  ArchiveSource(ArchiveFileReader reader, std::string password, ArchiveFileStamp stamp = {});
  // The archive as its file holds it now; null when the file cannot be read.
  std::shared_ptr<const ResourceArchive> Current();

 private:
  std::shared_ptr<const ResourceArchive> Load();

  ArchiveFileReader reader_;
  std::string password_;
  ArchiveFileStamp stamp_;
  std::mutex lock_;
  std::string loadedStamp_;
  std::shared_ptr<const ResourceArchive> loaded_;
};

// The source the shell serves from: the bundle's archive, kept while its
// file is unchanged.
std::shared_ptr<ArchiveSource> BundleArchiveSource(const std::string& resourcesDirectory, std::string password);

// The entry name an "archive://" address asks for: the text after the
// scheme, less one trailing "/". Nothing is decoded; a query stays part of
// the name. False when the address is not an archive address.
bool ArchiveEntryName(const std::string& url, std::string& name);

class ArchiveResourceHandler : public ResourceHandler {
 public:
  // `readers`, when given, names the documents that may read an entry
  // across origins (fetch); it outlives the handler.
  explicit ArchiveResourceHandler(std::shared_ptr<ArchiveSource> source, const TrustedLocations* readers = nullptr);
  // Reads and unpacks the archive for this request alone.
  ArchiveResourceHandler(ArchiveFileReader reader, std::string password);

  bool ProcessRequest(const std::string& url) override;
  void GetResponseHeaders(ResourceResponse& response) override;
  bool ReadResponse(char* buffer, std::size_t bytesToRead, std::size_t& bytesRead) override;
  // Only the application's own documents read the archive's scripts.
  bool AllowsCrossOriginRead(const std::string& origin) override;

 private:
  std::shared_ptr<ArchiveSource> source_;
  const TrustedLocations* readers_ = nullptr;
  std::recursive_mutex handlerLock_;
  // The requested entry's bytes, shared with the archive they came from.
  std::shared_ptr<const ArchiveEntry> body_;
  std::string mimeType_;
  std::size_t readOffset_ = 0;
};

class ArchiveSchemeHandlerFactory : public SchemeHandlerFactory {
 public:
  // `readers` as for ArchiveResourceHandler; it is read when requests come,
  // so it may be filled in after the factory is made.
  explicit ArchiveSchemeHandlerFactory(std::shared_ptr<ArchiveSource> source, const TrustedLocations* readers = nullptr);
  std::shared_ptr<ResourceHandler> Create(const std::string& scheme, const std::string& url) override;

 private:
  std::shared_ptr<ArchiveSource> source_;
  const TrustedLocations* readers_ = nullptr;
};

}  // namespace ostrel
