// Traditional PKWARE zip encryption: three keys updated by each plain byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ostrel {

class PkwareCipher {
 public:
  explicit PkwareCipher(const std::string& password);
  unsigned char Decrypt(unsigned char c);
  unsigned char Encrypt(unsigned char c);

 private:
  unsigned char KeyByte() const;
  void Update(unsigned char plain);
  std::array<std::uint32_t, 3> keys_{0x12345678u, 0x23456789u, 0x34567890u};
};

// Size of the encryption header that precedes an encrypted entry's data.
inline constexpr std::size_t kPkwareHeaderSize = 12;

}  // namespace ostrel
