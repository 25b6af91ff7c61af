/*
 * Writes a zip file whose entries are compressed and encrypted here, with minizip adding the
 * container around the finished bytes. For each item WriteArchive takes the checksum of the plain
 * data, then deflates, then encrypts. That order matters: a reader decrypts first and inflates
 * after, and encrypted bytes would hardly compress.
 */
#include "archive_writer.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <random>

#include "pkware_cipher.h"

namespace ostrel {
namespace {

bool Deflate(const std::string& data, std::string& out) {
  z_stream stream{};
  // Negative window bits produce a raw deflate stream without zlib's header and trailer, as zip
  // entries require.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // Room for the worst case lets the single deflate call finish the stream. `out` must be a
  // different string from `data`, because it is resized before the input is read.
  out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return status == Z_STREAM_END;
}

// The encryption header (ten random bytes, then the high half of the
// checksum) followed by `stored`, all encrypted with `password`.
std::string Encrypt(const std::string& stored, const std::string& password, uLong crc) {
  std::random_device random;
  std::string plain(kPkwareHeaderSize, '\0');
  for (std::size_t i = 0; i < kPkwareHeaderSize - 2; ++i) plain[i] = static_cast<char>(random() & 0xff);
  // For the checksum 0x12345678 the last two bytes are 0x34 and 0x12. Readers compare the final
  // one to notice a wrong password.
  plain[kPkwareHeaderSize - 2] = static_cast<char>((crc >> 16) & 0xff);
  plain[kPkwareHeaderSize - 1] = static_cast<char>((crc >> 24) & 0xff);
  plain += stored;
  // The cipher's state moves on with each byte, so header and data must pass through the same
  // object in this order.
  PkwareCipher cipher(password);
  for (char& c : plain) c = static_cast<char>(cipher.Encrypt(static_cast<unsigned char>(c)));
  return plain;
}

}  // namespace

bool WriteArchive(const std::string& path, const std::vector<ArchiveItem>& items, const std::string& password) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const ArchiveItem& item : items) {
    // An item's own password wins even when it is empty, which leaves that item unencrypted.
    const std::string& key = item.password ? *item.password : password;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(item.data.data()),
                            static_cast<uInt>(item.data.size()));
    std::string stored = item.data;
    if (item.compressed && !Deflate(item.data, stored)) {
      ok = false;
      break;
    }
    const bool encrypted = !key.empty() && !item.data.empty();
    if (encrypted) stored = Encrypt(stored, key, crc);
    // The entry is written as it is stored: compressed and encrypted here.
    zip_fileinfo info{};
    // The 1 after the level selects raw mode, so minizip neither compresses nor encrypts. The
    // method and the flag bit still tell readers what was done to the bytes.
    if (zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                item.compressed ? Z_DEFLATED : 0, Z_BEST_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, encrypted ? 1 : 0, 0) != ZIP_OK) {
      ok = false;
      break;
    }
    if (!stored.empty() && zipWriteInFileInZip(zip, stored.data(), static_cast<unsigned>(stored.size())) != ZIP_OK) {
      ok = false;
    }
    // In raw mode minizip cannot work out the original size and checksum, so they are given here.
    // The entry is closed even after a failed write.
    if (zipCloseFileInZipRaw64(zip, item.data.size(), crc) != ZIP_OK) ok = false;
    if (!ok) break;
  }
  // Reached after failures too, since zipClose also releases the handle.
  if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
  return ok;
}

}  // namespace ostrel
