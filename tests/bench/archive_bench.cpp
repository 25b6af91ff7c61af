// Serving a page's script archive through the "archive" scheme, beside
// reading the same entries with minizip directly.
//
// Makes a bundle layout in a temporary folder with an archive of about 5 MB
// of script-like entries of mixed sizes, packed as the build packs the
// page's archive (deflated at the best level, encrypted with the build's
// archive password), and the same entries packed without a password. Then,
// for several rounds, times:
//   - the scheme: every entry requested once through ArchiveSchemeHandlerFactory
//     and ArchiveResourceHandler (ProcessRequest, GetResponseHeaders,
//     ReadResponse in the engine's 16,384-byte pieces), starting each round
//     with a new factory, so that the archive is read and unpacked in it;
//   - minizip: every entry read whole, in the archive's order, with unzOpen64,
//     unzOpenCurrentFile and unzReadCurrentFile. Debian's minizip is built
//     without decryption (unzOpenCurrentFilePassword answers UNZ_PARAMERROR,
//     checked below), so it reads the unencrypted copy;
//   - for the same encrypted input on both sides: minizip reading the
//     encrypted archive's stored bytes, decrypted with minizip's own crypt.h
//     and inflated with zlib, which is what minizip does when built with
//     decryption;
// and prints the medians (wall clock and processor time) and their ratios
// (goal: the shipped archive through the scheme takes at most 1.5 times
// minizip's reading of the unencrypted one).
//
// Usage: ostrel_archive_bench [ROUNDS]
#include <minizip/unzip.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "archive_password.h"
#include "local/archive_scheme.h"
#include "local/archive_writer.h"
#include "local/resource_archive.h"
#include "minizip_crypt.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::size_t kTargetArchiveSize = 5u << 20;
constexpr std::size_t kEnginePiece = 16384;

// Script text: functions, calls, literals and comments made of a fixed
// vocabulary and made-up identifiers, which packs about as well as real
// minified and unminified page code.
class ScriptWriter {
 public:
  explicit ScriptWriter(unsigned seed) : random_(seed) {
    for (int i = 0; i < 600; ++i) identifiers_.push_back(MadeUpName());
  }

  std::string Write(std::size_t size) {
    std::string text = "/* " + Pick(kWords) + " " + Pick(kWords) + " module */\n\"use strict\";\n";
    while (text.size() < size) {
      switch (Below(6)) {
        case 0:
          text += "function " + Identifier() + "(" + Identifier() + ", " + Identifier() + ") {\n";
          text += "  var " + Identifier() + " = " + Identifier() + "." + Identifier() + "(" + Number() + ");\n";
          text += "  if (" + Identifier() + " === " + Literal() + ") { return " + Identifier() + "; }\n";
          text += "  return " + Identifier() + "(" + Identifier() + ", " + Literal() + ");\n}\n";
          break;
        case 1:
          text += Identifier() + "." + Identifier() + " = function (" + Identifier() + ") {\n  this." +
                  Identifier() + " = " + Identifier() + " || {};\n};\n";
          break;
        case 2:
          text += "// " + Pick(kWords) + " " + Pick(kWords) + " " + Pick(kWords) + " " + Pick(kWords) + "\n";
          break;
        case 3:
          text += "define(\"" + Pick(kWords) + "/" + Identifier() + "\", [\"require\", \"exports\"], function (" +
                  "require, exports) { exports." + Identifier() + " = " + Literal() + "; });\n";
          break;
        case 4:
          text += "var " + Identifier() + " = [" + Number() + ", " + Number() + ", " + Literal() + ", " + Number() +
                  "];\n";
          break;
        default:
          text += "for (var i = 0; i < " + Identifier() + ".length; i++) { " + Identifier() + "[i] += " + Number() +
                  "; }\n";
      }
    }
    text.resize(size);
    return text;
  }

  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

 private:
  static constexpr const char* kWords[] = {
      "editor", "document", "project", "panel", "preview", "command", "menu", "file", "selection", "layout",
      "style", "element", "theme", "window", "string", "value", "event", "options", "status", "result",
      "update", "render", "handler", "listener", "language", "search", "replace", "history", "cursor", "range"};

  std::string Pick(const char* const (&words)[30]) { return words[Below(30)]; }
  std::string MadeUpName() {
    std::string name = Pick(kWords);
    name += static_cast<char>('A' + Below(26));
    name += Pick(kWords);
    if (Below(3) == 0) name += std::to_string(Below(100));
    return name;
  }
  std::string Identifier() { return identifiers_[Below(identifiers_.size())]; }
  std::string Number() { return std::to_string(Below(100000)); }
  std::string Literal() { return "\"" + Pick(kWords) + " " + Pick(kWords) + "\""; }

  std::mt19937 random_;
  std::vector<std::string> identifiers_;
};

// Mostly small modules, some middling ones and a few large libraries.
std::size_t EntrySize(ScriptWriter& writer) {
  const std::size_t kind = writer.Below(20);
  if (kind < 14) return 1024 + writer.Below(15 * 1024);
  if (kind < 19) return 20 * 1024 + writer.Below(100 * 1024);
  return 300 * 1024 + writer.Below(700 * 1024);
}

std::vector<ostrel::ArchiveItem> MakeItems() {
  ScriptWriter writer(20261216);
  std::vector<ostrel::ArchiveItem> items;
  std::size_t packed = 0;
  // The packed size is estimated entry by entry; the archive adds headers.
  while (packed < kTargetArchiveSize) {
    const std::string folder = items.size() % 5 == 0 ? "thirdparty/" : "scripts/";
    ostrel::ArchiveItem item{folder + "module" + std::to_string(items.size()) + ".js", writer.Write(EntrySize(writer)),
                             true, std::nullopt};
    std::vector<unsigned char> out(compressBound(static_cast<uLong>(item.data.size())));
    uLongf outSize = out.size();
    compress2(out.data(), &outSize, reinterpret_cast<const Bytef*>(item.data.data()),
              static_cast<uLong>(item.data.size()), Z_BEST_COMPRESSION);
    packed += outSize;
    items.push_back(std::move(item));
  }
  return items;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Wall-clock and processor time of one timed run, in milliseconds. On a
// machine shared with other work the processor time is the steadier figure.
struct Timing {
  double wall = 0;
  double cpu = 0;
};

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class Stopwatch {
 public:
  Timing Stop() const { return {MillisecondsSince(wall_), CpuMilliseconds() - cpu_}; }

 private:
  Clock::time_point wall_ = Clock::now();
  double cpu_ = CpuMilliseconds();
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "archive bench: %s\n", what.c_str());
  std::exit(1);
}

// Every entry through the scheme, as the engine asks for it; the bytes
// served are added up into `served`.
Timing ServeThroughScheme(ostrel::SchemeHandlerFactory& factory, const std::vector<ostrel::ArchiveItem>& items,
                          std::size_t& served) {
  std::vector<char> piece(kEnginePiece);
  served = 0;
  const Stopwatch watch;
  for (const ostrel::ArchiveItem& item : items) {
    const std::string url = "archive://" + item.name;
    std::shared_ptr<ostrel::ResourceHandler> handler = factory.Create(ostrel::kArchiveScheme, url);
    if (!handler->ProcessRequest(url)) Fail("the scheme declined " + item.name);
    ostrel::ResourceResponse response;
    handler->GetResponseHeaders(response);
    std::string body;
    body.reserve(static_cast<std::size_t>(response.length));
    std::size_t read = 0;
    while (handler->ReadResponse(piece.data(), piece.size(), read)) body.append(piece.data(), read);
    if (body != item.data) Fail("the scheme served wrong bytes for " + item.name);
    served += body.size();
  }
  return watch.Stop();
}

// Every entry read whole with minizip from the archive file at `path`, in
// the archive's order (minizip's quickest way through it).
Timing ReadWithMinizip(const std::string& path, const std::vector<ostrel::ArchiveItem>& items, std::size_t& read) {
  read = 0;
  const Stopwatch watch;
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) Fail("minizip cannot open " + path);
  int status = unzGoToFirstFile(zip);
  for (const ostrel::ArchiveItem& item : items) {
    if (status != UNZ_OK) Fail("minizip ran out of entries before " + item.name);
    unz_file_info64 info{};
    char name[256];
    unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    if (item.name != name) Fail("minizip found " + std::string(name) + " instead of " + item.name);
    if (unzOpenCurrentFile(zip) != UNZ_OK) Fail("minizip cannot open " + item.name);
    std::string data(static_cast<std::size_t>(info.uncompressed_size), '\0');
    const int count = unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
    // Closing checks the entry's checksum.
    if (unzCloseCurrentFile(zip) != UNZ_OK || count != static_cast<int>(data.size()) || data != item.data) {
      Fail("minizip misread " + item.name);
    }
    read += data.size();
    status = unzGoToNextFile(zip);
  }
  unzClose(zip);
  return watch.Stop();
}

// Every entry of the encrypted archive, read the way minizip reads it when
// built with decryption: its stored bytes read through minizip, decrypted
// with minizip's crypt.h, inflated and checked with zlib.
Timing ReadEncryptedWithMinizipCrypt(const std::string& path, const std::vector<ostrel::ArchiveItem>& items,
                                     std::size_t& read) {
  read = 0;
  const Stopwatch watch;
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) Fail("minizip cannot open " + path);
  int status = unzGoToFirstFile(zip);
  for (const ostrel::ArchiveItem& item : items) {
    if (status != UNZ_OK) Fail("minizip ran out of entries before " + item.name);
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) Fail("minizip cannot open " + item.name);
    std::string stored(static_cast<std::size_t>(info.compressed_size), '\0');
    const int count = unzReadCurrentFile(zip, stored.data(), static_cast<unsigned>(stored.size()));
    unzCloseCurrentFile(zip);
    if (count != static_cast<int>(stored.size())) Fail("minizip misread " + item.name);
    if (!MinizipDecrypt(ostrel::kArchivePassword, reinterpret_cast<unsigned char*>(stored.data()), stored.size(),
                        static_cast<unsigned char>(info.crc >> 24))) {
      Fail("minizip's decryption refused " + item.name);
    }
    std::string data(static_cast<std::size_t>(info.uncompressed_size), '\0');
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(stored.data() + 12);
    stream.avail_in = static_cast<uInt>(stored.size() - 12);
    stream.next_out = reinterpret_cast<Bytef*>(data.data());
    stream.avail_out = static_cast<uInt>(data.size());
    const int inflated = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
                            static_cast<uInt>(data.size()));
    if (inflated != Z_STREAM_END || crc != info.crc || data != item.data) Fail("minizip's decryption misread " + item.name);
    read += data.size();
    status = unzGoToNextFile(zip);
  }
  unzClose(zip);
  return watch.Stop();
}

// What Debian's minizip answers when asked to decrypt the packed archive.
int MinizipPasswordOpen(const std::string& path, const std::string& name) {
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) return UNZ_ERRNO;
  int status = unzLocateFile(zip, name.c_str(), 1);
  if (status == UNZ_OK) status = unzOpenCurrentFilePassword(zip, ostrel::kArchivePassword);
  if (status == UNZ_OK) unzCloseCurrentFile(zip);
  unzClose(zip);
  return status;
}

// One bundle layout: Resources/ and the archive at ../www/ostrel/.
std::string MakeBundle(const fs::path& root, const std::vector<ostrel::ArchiveItem>& items, const std::string& password) {
  fs::create_directories(root / "Resources");
  fs::create_directories(root / "www" / "ostrel");
  const std::string resources = (root / "Resources").string();
  if (!ostrel::WriteArchive(resources + "/" + ostrel::kArchivePath, items, password)) Fail("cannot write an archive");
  return resources;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  char pattern[] = "/tmp/ostrel-archive-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) Fail("cannot make a temporary folder");
  const fs::path root = pattern;

  const std::vector<ostrel::ArchiveItem> items = MakeItems();
  std::size_t unpacked = 0;
  for (const auto& item : items) unpacked += item.data.size();
  const std::string encrypted = MakeBundle(root / "encrypted", items, ostrel::kArchivePassword);
  const std::string plain = MakeBundle(root / "plain", items, "");
  const std::string encryptedFile = encrypted + "/" + ostrel::kArchivePath;
  const std::string plainFile = plain + "/" + ostrel::kArchivePath;

  std::printf("archive: %zu entries, %.2f MB packed (%.2f MB unpacked), deflated at the best level\n", items.size(),
              static_cast<double>(fs::file_size(encryptedFile)) / 1e6, static_cast<double>(unpacked) / 1e6);
  const int passwordOpen = MinizipPasswordOpen(encryptedFile, items.front().name);
  std::printf("minizip asked to decrypt the encrypted archive: %s (%d)\n",
              passwordOpen == UNZ_OK ? "opens" : passwordOpen == UNZ_PARAMERROR ? "UNZ_PARAMERROR, built without decryption" : "fails",
              passwordOpen);

  std::vector<Timing> schemeEncrypted, schemePlain, minizipPlain, minizipCrypt;
  std::size_t bytes = 0;
  for (int round = 0; round < rounds; ++round) {
    // A new factory per round: the round pays for reading and unpacking.
    ostrel::ArchiveSchemeHandlerFactory encryptedScheme(ostrel::BundleArchiveSource(encrypted, ostrel::kArchivePassword));
    schemeEncrypted.push_back(ServeThroughScheme(encryptedScheme, items, bytes));
    if (bytes != unpacked) Fail("the scheme served the wrong bytes");
    ostrel::ArchiveSchemeHandlerFactory plainScheme(ostrel::BundleArchiveSource(plain, ""));
    schemePlain.push_back(ServeThroughScheme(plainScheme, items, bytes));
    minizipPlain.push_back(ReadWithMinizip(plainFile, items, bytes));
    if (bytes != unpacked) Fail("minizip read the wrong bytes");
    minizipCrypt.push_back(ReadEncryptedWithMinizipCrypt(encryptedFile, items, bytes));
    if (bytes != unpacked) Fail("minizip's decryption read the wrong bytes");
  }

  // One request that reads and unpacks the whole archive for itself alone.
  std::vector<double> oneUncached;
  for (int round = 0; round < 3; ++round) {
    ostrel::ArchiveResourceHandler handler(ostrel::BundleArchiveReader(encrypted), ostrel::kArchivePassword);
    const Clock::time_point start = Clock::now();
    if (!handler.ProcessRequest("archive://" + items.front().name)) Fail("the scheme declined the first entry");
    oneUncached.push_back(MillisecondsSince(start));
  }

  struct Line {
    const char* what;
    const std::vector<Timing>& timings;
    double wall = 0;
    double cpu = 0;
  };
  std::vector<Line> lines = {{"A  scheme, encrypted archive (as shipped)", schemeEncrypted},
                             {"B  scheme, the same entries unencrypted", schemePlain},
                             {"C  minizip, the same entries unencrypted", minizipPlain},
                             {"D  minizip + its crypt.h, the encrypted archive", minizipCrypt}};
  std::printf("every entry once, median of %d rounds:%*s %10s %10s\n", rounds, 20, "", "wall ms", "cpu ms");
  for (Line& line : lines) {
    std::vector<double> wall, cpu;
    for (const Timing& timing : line.timings) {
      wall.push_back(timing.wall);
      cpu.push_back(timing.cpu);
    }
    line.wall = Median(wall);
    line.cpu = Median(cpu);
    std::printf("  %-55s %10.1f %10.1f\n", line.what, line.wall, line.cpu);
  }
  auto ratio = [&lines](const char* what, int a, int b, const char* note) {
    std::printf("ratio %-38s wall %5.2f  cpu %5.2f  %s\n", what, lines[a].wall / lines[b].wall,
                lines[a].cpu / lines[b].cpu, note);
  };
  ratio("A / C (shipped / minizip unencrypted):", 0, 2, "(goal: at most 1.5)");
  ratio("B / C (the same unencrypted input):", 1, 2, "");
  ratio("A / D (the same encrypted input):", 0, 3, "");
  std::printf("one request unpacking the whole archive for itself (no kept archive): %.1f ms; "
              "%zu such requests would take about %.0f ms\n",
              Median(oneUncached), items.size(), Median(oneUncached) * static_cast<double>(items.size()));
  fs::remove_all(root);
  return 0;
}
