// Traditional PKWARE zip encryption: three keys updated by each plain byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

struct PkwareStream;

class PkwareCipher {
 public:
  explicit PkwareCipher(const std::string& password);
  unsigned char Decrypt(unsigned char c);
  unsigned char Encrypt(unsigned char c);
  // Decrypts `size` bytes at `data` where they are.
  void Decrypt(char* data, std::size_t size);

 private:
  friend void DecryptTogether(std::vector<PkwareStream>& streams);

  std::array<std::uint32_t, 3> keys_{0x12345678u, 0x23456789u, 0x34567890u};
};

// One encrypted run of bytes and the cipher as it stands at its start.
struct PkwareStream {
  const char* in = nullptr;
  char* out = nullptr;
  std::size_t size = 0;
  PkwareCipher cipher{""};
};

// Decrypts every stream from `in` to `out`. Each byte's keys depend on the
// byte before, so one stream keeps the processor waiting; several streams
// are decrypted side by side, byte by byte, which it runs at once.
void DecryptTogether(std::vector<PkwareStream>& streams);

// Size of the encryption header that precedes an encrypted entry's data.
inline constexpr std::size_t kPkwareHeaderSize = 12;

}  // namespace ostrel
