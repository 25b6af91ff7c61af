// The resource archive's reader on any bytes as the archive file: never a
// crash, nothing beyond the limits; every entry it keeps is non-empty, found
// in any letter case and served whole, in the engine's pieces, through the
// scheme's handler reading the same bytes from a file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "local/archive_scheme.h"
#include "local/resource_archive.h"

namespace {

// The password the seed archives were packed with.
const std::string kPassword = "Pw3kq9ZtXb7LmN2rV5sYh8";
// Each served name loads the archive again: a few are enough.
constexpr int kServedNames = 4;
constexpr std::size_t kEnginePiece = 16384;

std::string UpperCase(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::string Serve(ostrel::ArchiveResourceHandler& handler, bool& accepted, const std::string& url) {
  std::string body;
  accepted = handler.ProcessRequest(url);
  if (!accepted) return body;
  ostrel::ResourceResponse response;
  handler.GetResponseHeaders(response);
  FUZZ_CHECK(response.status == 200 && response.mimeType == "application/javascript");
  static char piece[kEnginePiece];
  std::size_t read = 0;
  while (handler.ReadResponse(piece, sizeof piece, read)) {
    FUZZ_CHECK(read > 0 && read <= sizeof piece);
    body.append(piece, read);
  }
  FUZZ_CHECK(read == 0);
  FUZZ_CHECK(response.length == static_cast<std::int64_t>(body.size()));
  return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string resources = [] {
    char pattern[] = "/tmp/ostrel-fuzz-archive-XXXXXX";
    const char* made = mkdtemp(pattern);
    const std::string root = made != nullptr ? made : "/tmp";
    // The bundle layout the handler reads: Resources/../www/ostrel.
    std::filesystem::create_directories(root + "/Resources");
    std::filesystem::create_directories(root + "/www/ostrel");
    return root + "/Resources";
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(resources + "/" + ostrel::kArchivePath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  const ostrel::ArchiveLimits limits;
  ostrel::ResourceArchive archive;
  const int added = archive.Load(bytes, kPassword, false);
  FUZZ_CHECK(added >= 0 && static_cast<std::size_t>(added) == archive.Size());
  FUZZ_CHECK(archive.Size() <= limits.maxEntries);

  std::size_t total = 0;
  int served = 0;
  for (const std::string& name : archive.Names()) {
    const std::optional<ostrel::ArchiveEntry> entry = archive.GetFile(name);
    FUZZ_CHECK(entry && !entry->data.empty() && entry->data.size() <= limits.maxEntrySize);
    total += entry->data.size();
    const std::optional<ostrel::ArchiveEntry> upper = archive.GetFile(UpperCase(name));
    FUZZ_CHECK(upper && upper->data == entry->data);
    if (served++ >= kServedNames) continue;
    // One slash more than the name: the handler drops one trailing slash, so
    // the name it looks up is exactly this one, whatever it ends with.
    ostrel::ArchiveResourceHandler handler(ostrel::BundleArchiveReader(resources), kPassword);
    bool accepted = false;
    const std::string body = Serve(handler, accepted, "archive://" + name + "/");
    FUZZ_CHECK(accepted && body == entry->data);
  }
  FUZZ_CHECK(total <= limits.maxTotalSize);

  // Loading the same bytes again adds nothing new; with overwriting, the
  // same names come back, unless a later copy of a name (skipped the first
  // time) turns out damaged, which adds nothing at all.
  FUZZ_CHECK(archive.Load(bytes, kPassword, false) == 0);
  const int again = archive.Load(bytes, kPassword, true);
  FUZZ_CHECK(again == added || again == 0);
  FUZZ_CHECK(archive.Size() == static_cast<std::size_t>(added));

  // A name that is not in the archive is declined.
  ostrel::ArchiveResourceHandler handler(ostrel::BundleArchiveReader(resources), kPassword);
  bool accepted = true;
  Serve(handler, accepted, "archive://\x01not an entry\x01");
  FUZZ_CHECK(!accepted);
  return 0;
}
