#include "resource_archive.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "pkware_cipher.h"
#include "zip_memory_io.h"

namespace ostrel {
namespace {

constexpr std::size_t kEncryptionHeaderSize = kPkwareHeaderSize;
constexpr uLong kEncryptedFlag = 0x1;
constexpr uLong kDataDescriptorFlag = 0x8;

// The stored bytes of the current entry (after any encryption header is
// removed and decrypted): false when they lie outside the archive, or when
// the entry is encrypted and `password` fails its check byte, which sets
// `wrongPassword`.
bool StoredBytes(unzFile zip, std::string_view bytes, const unz_file_info64& info, const std::string& password,
                 std::string& stored, int& method, bool& wrongPassword) {
  wrongPassword = false;
  int level = 0;
  if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
  const ZPOS64_T start = unzGetCurrentFileZStreamPos64(zip);
  unzCloseCurrentFile(zip);
  if (start > bytes.size() || info.compressed_size > bytes.size() - start) return false;
  std::string_view data = bytes.substr(start, info.compressed_size);
  if ((info.flag & kEncryptedFlag) == 0) {
    stored.assign(data);
    return true;
  }
  if (data.size() < kEncryptionHeaderSize) return false;
  PkwareCipher keys(password);
  unsigned char last = 0;
  for (std::size_t i = 0; i < kEncryptionHeaderSize; ++i) last = keys.Decrypt(static_cast<unsigned char>(data[i]));
  const auto expected = static_cast<unsigned char>((info.flag & kDataDescriptorFlag) != 0 ? (info.dosDate >> 8) & 0xff
                                                                                        : (info.crc >> 24) & 0xff);
  if (last != expected) {
    wrongPassword = true;
    return false;
  }
  stored.resize(data.size() - kEncryptionHeaderSize);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    stored[i] = static_cast<char>(keys.Decrypt(static_cast<unsigned char>(data[kEncryptionHeaderSize + i])));
  }
  return true;
}

// Unpacks `stored` into exactly `size` bytes and checks them against `crc`.
bool Unpack(const std::string& stored, int method, std::size_t size, uLong crc, std::string& data) {
  if (method == 0) {
    if (stored.size() != size) return false;
    data = stored;
  } else if (method == Z_DEFLATED) {
    data.assign(size, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    stream.avail_in = static_cast<uInt>(stored.size());
    stream.next_out = reinterpret_cast<Bytef*>(data.data());
    stream.avail_out = static_cast<uInt>(size);
    int status = inflate(&stream, Z_FINISH);
    // A stream that still has output when the declared size is reached
    // unpacks to more than it declares.
    if (status == Z_BUF_ERROR && stream.avail_out == 0) {
      unsigned char probe = 0;
      stream.next_out = &probe;
      stream.avail_out = 1;
      status = inflate(&stream, Z_FINISH);
      if (stream.avail_out == 0) status = Z_DATA_ERROR;
    }
    const bool whole = status == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    if (!whole) return false;
  } else {
    return false;
  }
  const uLong actual = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
                             static_cast<uInt>(data.size()));
  return actual == crc;
}

// A name that could reach outside the archive's own tree when used as a path.
bool ClimbsOut(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return true;
  std::size_t begin = 0;
  while (begin <= name.size()) {
    std::size_t end = name.find_first_of("/\\", begin);
    if (end == std::string::npos) end = name.size();
    if (name.compare(begin, end - begin, "..") == 0 && end - begin == 2) return true;
    begin = end + 1;
  }
  return false;
}

struct ZipCloser {
  void operator()(void* zip) const { unzClose(zip); }
};

}  // namespace

std::string LowerCaseName(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

int ResourceArchive::Load(std::string_view bytes, const std::string& password, bool overwriteExisting) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  ZipMemorySource source{bytes};
  zlib_filefunc64_def functions = ZipMemoryFunctions(source);
  std::unique_ptr<void, ZipCloser> zip(unzOpen2_64("archive", &functions));
  if (!zip) return 0;
  if (unzGoToFirstFile(zip.get()) != UNZ_OK) return 0;

  // Entries are collected apart and only joined to the table once the whole
  // archive has been read without a sign of damage.
  std::vector<std::pair<std::string, ArchiveEntry>> added;
  std::map<std::string, std::size_t> addedIndex;
  std::size_t total = 0;
  std::size_t seen = 0;
  int status = UNZ_OK;
  for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
    if (++seen > limits_.maxEntries) return 0;
    unz_file_info64 info{};
    char rawName[1024];
    if (unzGetCurrentFileInfo64(zip.get(), &info, rawName, sizeof rawName, nullptr, 0, nullptr, 0) != UNZ_OK) {
      return 0;
    }
    if (info.size_filename >= sizeof rawName) return 0;
    const std::string name = LowerCaseName(std::string(rawName, info.size_filename));
    if (ClimbsOut(name)) return 0;
    if (info.uncompressed_size == 0) continue;
    if (info.uncompressed_size > limits_.maxEntrySize) return 0;
    if (info.uncompressed_size > limits_.maxTotalSize - total) return 0;

    std::string stored;
    int method = 0;
    bool wrongPassword = false;
    if (!StoredBytes(zip.get(), bytes, info, password, stored, method, wrongPassword)) {
      if (wrongPassword) break;
      return 0;
    }

    const bool known = entries_.count(name) != 0 || addedIndex.count(name) != 0;
    if (known && !overwriteExisting) continue;

    const auto size = static_cast<std::size_t>(info.uncompressed_size);
    std::string data;
    // Data that does not unpack to its declared size and checksum marks a
    // damaged or forged archive.
    if (!Unpack(stored, method, size, info.crc, data)) return 0;

    total += size;
    if (auto it = addedIndex.find(name); it != addedIndex.end()) {
      added[it->second].second = ArchiveEntry{std::move(data)};
    } else {
      addedIndex[name] = added.size();
      added.emplace_back(name, ArchiveEntry{std::move(data)});
    }
  }
  if (status != UNZ_OK && status != UNZ_END_OF_LIST_OF_FILE) return 0;

  for (auto& [name, entry] : added) entries_[name] = std::move(entry);
  return static_cast<int>(added.size());
}

std::optional<ArchiveEntry> ResourceArchive::GetFile(const std::string& name) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  auto it = entries_.find(LowerCaseName(name));
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

std::size_t ResourceArchive::Size() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return entries_.size();
}

}  // namespace ostrel
