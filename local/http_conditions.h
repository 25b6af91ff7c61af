// The request headers by which a client asks for a file only when it
// changed (If-None-Match) or for a part of it (Range, If-Range), and the
// entity tag they are compared with.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

// A strong entity tag that changes whenever the file does: its inode, size
// and modification time to the nanosecond. A file saved in place twice
// within one second, or replaced by another of the same size, gets another
// tag. Quotes included.
std::string EntityTag(const struct stat& file);

// True when an If-None-Match header matches `tag`: "*", or a list of tags
// one of which, weak or strong, has the same opaque text. A malformed header
// matches nothing.
bool NoneMatchHits(std::string_view header, std::string_view tag);

struct ByteRange {
  enum class Kind {
    Whole,          // no usable Range: the whole file
    Part,           // bytes first..last, both included
    Unsatisfiable,  // a range that starts beyond the end
  };
  Kind kind = Kind::Whole;
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

// One range of a Range header ("bytes=a-b", "bytes=a-", "bytes=-n") over a
// file of `size` bytes. Several ranges or a malformed header ask for the
// whole file, as if there were no header.
ByteRange ParseByteRange(std::string_view header, std::uint64_t size);

}  // namespace ostrel
