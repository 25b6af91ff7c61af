// minizip's file functions over a byte range held in memory.
#pragma once

#include <minizip/ioapi.h>

#include <string_view>

namespace ostrel {

struct ZipMemorySource {
  std::string_view bytes;
  ZPOS64_T position = 0;
};

// Functions whose "file" is `source`; `source` must outlive the unzFile.
zlib_filefunc64_def ZipMemoryFunctions(ZipMemorySource& source);

}  // namespace ostrel
