#include "pkware_cipher.h"

#include <zlib.h>

namespace ostrel {
namespace {
std::uint32_t Crc(std::uint32_t crc, unsigned char c) {
  return static_cast<std::uint32_t>(get_crc_table()[(crc ^ c) & 0xff]) ^ (crc >> 8);
}
}  // namespace

PkwareCipher::PkwareCipher(const std::string& password) {
  for (unsigned char c : password) Update(c);
}

unsigned char PkwareCipher::KeyByte() const {
  const std::uint32_t t = (keys_[2] & 0xffff) | 2;
  return static_cast<unsigned char>((t * (t ^ 1)) >> 8);
}

void PkwareCipher::Update(unsigned char plain) {
  keys_[0] = Crc(keys_[0], plain);
  keys_[1] = (keys_[1] + (keys_[0] & 0xff)) * 134775813u + 1;
  keys_[2] = Crc(keys_[2], static_cast<unsigned char>(keys_[1] >> 24));
}

unsigned char PkwareCipher::Decrypt(unsigned char c) {
  const auto plain = static_cast<unsigned char>(c ^ KeyByte());
  Update(plain);
  return plain;
}

unsigned char PkwareCipher::Encrypt(unsigned char plain) {
  const auto c = static_cast<unsigned char>(plain ^ KeyByte());
  Update(plain);
  return c;
}

}  // namespace ostrel
