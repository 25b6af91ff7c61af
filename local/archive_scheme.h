// The "archive" URL scheme: scripts served from the page's resource archive.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/scheme_handler.h"

namespace ostrel {

inline constexpr char kArchiveScheme[] = "archive";
// Relative to the Resources directory of the bundle.
inline constexpr char kArchivePath[] = "../www/ostrel/resources.archive";

// Reads the whole archive file; false when it cannot be read.
using ArchiveFileReader = std::function<bool(std::string& bytes)>;

// Reads the file at `path` when it holds at most `maxSize` bytes.
bool ReadBoundedFile(const std::string& path, std::size_t maxSize, std::string& bytes);
// Reads the archive of the bundle whose Resources directory is given.
ArchiveFileReader BundleArchiveReader(std::string resourcesDirectory);

// The entry name an "archive://" address asks for: the text after the
// scheme, less one trailing "/". Nothing is decoded; a query stays part of
// the name. False when the address is not an archive address.
bool ArchiveEntryName(const std::string& url, std::string& name);

class ArchiveResourceHandler : public ResourceHandler {
 public:
  ArchiveResourceHandler(ArchiveFileReader reader, std::string password);

  bool ProcessRequest(const std::string& url) override;
  void GetResponseHeaders(ResourceResponse& response) override;
  bool ReadResponse(char* buffer, std::size_t bytesToRead, std::size_t& bytesRead) override;

 private:
  ArchiveFileReader reader_;
  std::string password_;
  std::recursive_mutex handlerLock_;
  std::string body_;
  std::string mimeType_;
  std::size_t readOffset_ = 0;
};

class ArchiveSchemeHandlerFactory : public SchemeHandlerFactory {
 public:
  ArchiveSchemeHandlerFactory(ArchiveFileReader reader, std::string password);
  std::shared_ptr<ResourceHandler> Create(const std::string& scheme, const std::string& url) override;

 private:
  ArchiveFileReader reader_;
  std::string password_;
};

}  // namespace ostrel
