/*
 * Lets minizip read an archive held in memory. The opaque pointer is the ZipMemorySource itself,
 * and opening rewinds it and hands it back as the stream. Reading, telling and seeking share its
 * one position, so a source serves one open stream at a time.
 */
#include "zip_memory_io.h"

#include <cstdio>
#include <cstring>

namespace ostrel {
namespace {

voidpf ZCALLBACK Open(voidpf opaque, const void*, int mode) {
  // Read-only: a request to write is refused.
  if ((mode & ZLIB_FILEFUNC_MODE_WRITE) != 0) return nullptr;
  auto* source = static_cast<ZipMemorySource*>(opaque);
  source->position = 0;
  return source;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* source = static_cast<ZipMemorySource*>(stream);
  const ZPOS64_T length = source->bytes.size();
  if (source->position >= length) return 0;
  const ZPOS64_T available = length - source->position;
  // The last read may be short: with 10 bytes, position 8 and size 4, it copies 2.
  const uLong count = available < size ? static_cast<uLong>(available) : size;
  std::memcpy(buffer, source->bytes.data() + source->position, count);
  source->position += count;
  return count;
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<ZipMemorySource*>(stream)->position; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* source = static_cast<ZipMemorySource*>(stream);
  const ZPOS64_T length = source->bytes.size();
  ZPOS64_T base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = source->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = length; break;
    default: return -1;
  }
  // Testing offset first keeps the subtraction from wrapping, and subtracting keeps the sum from
  // overflowing. With length 10 and base 8, offset 2 lands on the end; 3 fails and the position
  // stays.
  if (offset > length || base > length - offset) return -1;
  source->position = base + offset;
  return 0;
}

// The caller owns the source, so there is nothing to free.
int ZCALLBACK Close(voidpf, voidpf) { return 0; }
int ZCALLBACK TestError(voidpf, voidpf) { return 0; }

}  // namespace

zlib_filefunc64_def ZipMemoryFunctions(ZipMemorySource& source) {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = Open;
  functions.zread_file = Read;
  functions.zwrite_file = Write;
  functions.ztell64_file = Tell;
  functions.zseek64_file = Seek;
  functions.zclose_file = Close;
  functions.zerror_file = TestError;
  functions.opaque = &source;
  return functions;
}

}  // namespace ostrel
