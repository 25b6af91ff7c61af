#include "resource_archive.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pkware_cipher.h"
#include "zip_memory_io.h"

namespace ostrel {
namespace {

constexpr std::size_t kEncryptionHeaderSize = kPkwareHeaderSize;
constexpr uLong kEncryptedFlag = 0x1;
constexpr uLong kDataDescriptorFlag = 0x8;

// The stored bytes of the current entry, after any encryption header, and
// for an encrypted entry the cipher as it stands after that header: false
// when they lie outside the archive, or when the entry is encrypted and
// `password` fails its check byte, which sets `wrongPassword`.
bool StoredBytes(unzFile zip, std::string_view bytes, const unz_file_info64& info, const std::string& password,
                 std::string_view& stored, std::optional<PkwareCipher>& cipher, int& method, bool& wrongPassword) {
  wrongPassword = false;
  int level = 0;
  if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
  const ZPOS64_T start = unzGetCurrentFileZStreamPos64(zip);
  unzCloseCurrentFile(zip);
  if (start > bytes.size() || info.compressed_size > bytes.size() - start) return false;
  const std::string_view data = bytes.substr(start, info.compressed_size);
  if ((info.flag & kEncryptedFlag) == 0) {
    stored = data;
    return true;
  }
  if (data.size() < kEncryptionHeaderSize) return false;
  PkwareCipher keys(password);
  std::array<char, kEncryptionHeaderSize> header{};
  std::copy_n(data.data(), header.size(), header.data());
  keys.Decrypt(header.data(), header.size());
  const auto last = static_cast<unsigned char>(header.back());
  const auto expected = static_cast<unsigned char>((info.flag & kDataDescriptorFlag) != 0 ? (info.dosDate >> 8) & 0xff
                                                                                        : (info.crc >> 24) & 0xff);
  if (last != expected) {
    wrongPassword = true;
    return false;
  }
  stored = data.substr(kEncryptionHeaderSize);
  cipher = keys;
  return true;
}

// An entry found in the directory, to be decrypted and unpacked.
struct PendingEntry {
  std::string name;
  std::size_t size = 0;
  uLong crc = 0;
  int method = 0;
  std::string_view stored;
  std::optional<PkwareCipher> cipher;
};

// Unpacks `stored` into exactly `size` bytes and checks them against `crc`.
bool Unpack(std::string_view stored, int method, std::size_t size, uLong crc, std::string& data) {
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
  // archive has been read without a sign of damage. The directory is read
  // first; then every encrypted entry is decrypted, all side by side, and
  // every entry unpacked.
  std::vector<PendingEntry> pending;
  std::map<std::string, std::size_t> latest;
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
    std::string name = LowerCaseName(std::string(rawName, info.size_filename));
    if (ClimbsOut(name)) return 0;
    if (info.uncompressed_size == 0) continue;
    if (info.uncompressed_size > limits_.maxEntrySize) return 0;
    if (info.uncompressed_size > limits_.maxTotalSize - total) return 0;

    PendingEntry entry;
    bool wrongPassword = false;
    if (!StoredBytes(zip.get(), bytes, info, password, entry.stored, entry.cipher, entry.method, wrongPassword)) {
      if (wrongPassword) break;
      return 0;
    }

    const bool known = entries_.count(name) != 0 || latest.count(name) != 0;
    if (known && !overwriteExisting) continue;

    entry.size = static_cast<std::size_t>(info.uncompressed_size);
    entry.crc = info.crc;
    total += entry.size;
    latest[name] = pending.size();
    entry.name = std::move(name);
    pending.push_back(std::move(entry));
  }
  if (status != UNZ_OK && status != UNZ_END_OF_LIST_OF_FILE) return 0;

  std::size_t encryptedSize = 0;
  for (const PendingEntry& entry : pending) {
    if (entry.cipher) encryptedSize += entry.stored.size();
  }
  std::unique_ptr<char[]> decrypted(new char[std::max<std::size_t>(encryptedSize, 1)]);
  std::vector<PkwareStream> streams;
  std::size_t offset = 0;
  for (PendingEntry& entry : pending) {
    if (!entry.cipher) continue;
    streams.push_back({entry.stored.data(), decrypted.get() + offset, entry.stored.size(), *entry.cipher});
    entry.stored = std::string_view(decrypted.get() + offset, entry.stored.size());
    offset += entry.stored.size();
  }
  DecryptTogether(streams);

  // Data that does not unpack to its declared size and checksum marks a
  // damaged or forged archive, even when a later entry of the same name
  // replaces it. An encrypted entry is the exception: the password's check
  // byte lets a wrong password through once in 256 tries, and what it then
  // decrypts is noise, so such an entry is one the password does not open,
  // and the loading stops there as it does at a failed check.
  std::vector<std::string> unpacked(pending.size());
  std::size_t end = pending.size();
  for (std::size_t i = 0; i < pending.size(); ++i) {
    PendingEntry& entry = pending[i];
    if (Unpack(entry.stored, entry.method, entry.size, entry.crc, unpacked[i])) continue;
    if (!entry.cipher) return 0;
    end = i;
    break;
  }
  latest.clear();
  for (std::size_t i = 0; i < end; ++i) latest[pending[i].name] = i;
  std::vector<std::pair<std::string, ArchiveEntry>> added;
  for (std::size_t i = 0; i < end; ++i) {
    if (latest[pending[i].name] == i) added.emplace_back(std::move(pending[i].name), ArchiveEntry{std::move(unpacked[i])});
  }

  for (auto& [name, entry] : added) entries_[name] = std::make_shared<const ArchiveEntry>(std::move(entry));
  return static_cast<int>(added.size());
}

std::optional<ArchiveEntry> ResourceArchive::GetFile(const std::string& name) const {
  std::shared_ptr<const ArchiveEntry> entry = FindFile(name);
  if (!entry) return std::nullopt;
  return *entry;
}

std::shared_ptr<const ArchiveEntry> ResourceArchive::FindFile(const std::string& name) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  auto it = entries_.find(LowerCaseName(name));
  if (it == entries_.end()) return nullptr;
  return it->second;
}

std::size_t ResourceArchive::Size() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return entries_.size();
}

std::vector<std::string> ResourceArchive::Names() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& entry : entries_) names.push_back(entry.first);
  return names;
}

}  // namespace ostrel
