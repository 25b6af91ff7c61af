/*
 * Encrypts and decrypts bytes with a key stream drawn from three 32-bit keys. The password is run
 * through the keys first; then each data byte is XORed with a byte derived from the third key, and
 * the plain byte updates all three. Bytes must therefore pass through a cipher in order and once
 * each. Several streams can be decrypted at once in up to four lanes, each with its own keys.
 */
#include "pkware_cipher.h"

#include <zlib.h>

#include <algorithm>
#include <numeric>

namespace ostrel {
namespace {

using Keys = std::array<std::uint32_t, 3>;

// The cipher's steps, written to be inlined into the loops below: archives
// of several megabytes are decrypted a byte at a time.
inline std::uint32_t Crc(const z_crc_t* table, std::uint32_t crc, unsigned char c) {
  return static_cast<std::uint32_t>(table[(crc ^ c) & 0xff]) ^ (crc >> 8);
}

inline unsigned char KeyByte(const Keys& keys) {
  // Both factors stay below 65536, so their product fits 32 bits.
  const std::uint32_t t = (keys[2] & 0xffff) | 2;
  return static_cast<unsigned char>((t * (t ^ 1)) >> 8);
}

inline void Update(const z_crc_t* table, Keys& keys, unsigned char plain) {
  // The order matters: the second key takes the low byte of the new first key, and the third takes
  // the top byte of the new second key.
  keys[0] = Crc(table, keys[0], plain);
  keys[1] = (keys[1] + (keys[0] & 0xff)) * 134775813u + 1;
  keys[2] = Crc(table, keys[2], static_cast<unsigned char>(keys[1] >> 24));
}

inline unsigned char Step(const z_crc_t* table, Keys& keys, unsigned char c) {
  const auto plain = static_cast<unsigned char>(c ^ KeyByte(keys));
  Update(table, keys, plain);
  return plain;
}

struct Lane {
  Keys keys;
  const unsigned char* in;
  unsigned char* out;
  std::size_t left;
};

// `count` bytes of each of N lanes, interleaved.
template <int N>
void RunLanes(const z_crc_t* table, Lane* lanes, std::size_t count) {
  Keys keys[N];
  const unsigned char* in[N];
  unsigned char* out[N];
  for (int n = 0; n < N; ++n) {
    keys[n] = lanes[n].keys;
    in[n] = lanes[n].in;
    out[n] = lanes[n].out;
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (int n = 0; n < N; ++n) out[n][i] = Step(table, keys[n], in[n][i]);
  }
  for (int n = 0; n < N; ++n) {
    lanes[n] = {keys[n], in[n] + count, out[n] + count, lanes[n].left - count};
  }
}

constexpr int kLanes = 4;

}  // namespace

void DecryptTogether(std::vector<PkwareStream>& streams) {
  const z_crc_t* table = get_crc_table();
  // The longest first, so that the last lanes to run alone are short ones.
  std::vector<std::size_t> order(streams.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&streams](std::size_t a, std::size_t b) {
    return streams[a].size > streams[b].size;
  });
  Lane lanes[kLanes];
  int active = 0;
  std::size_t next = 0;
  for (;;) {
    for (; active < kLanes && next < order.size(); ++next) {
      PkwareStream& stream = streams[order[next]];
      if (stream.size == 0) continue;
      // The lane gets a copy of the keys, so the stream's own cipher stays where it stood.
      lanes[active++] = {stream.cipher.keys_, reinterpret_cast<const unsigned char*>(stream.in),
                         reinterpret_cast<unsigned char*>(stream.out), stream.size};
    }
    if (active == 0) return;
    // Running for the shortest remainder finishes at least one lane per round. With sizes 10, 7,
    // 7, 3 and 2, the first round does 3 bytes, then the stream of 2 takes the free lane and the
    // next round does 2.
    std::size_t count = lanes[0].left;
    for (int n = 1; n < active; ++n) count = std::min(count, lanes[n].left);
    switch (active) {
      case 1: RunLanes<1>(table, lanes, count); break;
      case 2: RunLanes<2>(table, lanes, count); break;
      case 3: RunLanes<3>(table, lanes, count); break;
      default: RunLanes<kLanes>(table, lanes, count); break;
    }
    for (int n = 0; n < active;) {
      if (lanes[n].left == 0) {
        // The last active lane fills the gap, and n stays put because that lane may be finished
        // too.
        lanes[n] = lanes[--active];
      } else {
        ++n;
      }
    }
  }
}

PkwareCipher::PkwareCipher(const std::string& password) {
  const z_crc_t* table = get_crc_table();
  for (unsigned char c : password) Update(table, keys_, c);
}

unsigned char PkwareCipher::Decrypt(unsigned char c) {
  const auto plain = static_cast<unsigned char>(c ^ KeyByte(keys_));
  Update(get_crc_table(), keys_, plain);
  return plain;
}

void PkwareCipher::Decrypt(char* data, std::size_t size) {
  const z_crc_t* table = get_crc_table();
  Keys keys = keys_;
  for (std::size_t i = 0; i < size; ++i) {
    data[i] = static_cast<char>(Step(table, keys, static_cast<unsigned char>(data[i])));
  }
  // Storing the keys back lets the next call continue where this one ended.
  keys_ = keys;
}

unsigned char PkwareCipher::Encrypt(unsigned char plain) {
  const auto c = static_cast<unsigned char>(plain ^ KeyByte(keys_));
  // The keys take the plain byte, not the encrypted one, so they stay in step with those of a
  // decrypting cipher.
  Update(get_crc_table(), keys_, plain);
  return c;
}

}  // namespace ostrel
