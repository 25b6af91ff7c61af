// How much one message from a page may hold. The web process refuses
// arguments beyond these before it sends them, and the UI process refuses a
// message beyond them before it decodes it, so that no page can make either
// process recurse without end or work for long on its behalf.
#pragma once

#include <cstddef>

namespace ostrel::value_limits {

// Lists inside lists: an argument that is an array is nesting 1; a list at
// nesting 64 is accepted, 65 refused. A cyclic array is refused here too.
inline constexpr int kMaxNesting = 64;
// Entries of one array, holes included (the array's length counts).
inline constexpr std::size_t kMaxArrayLength = 100000;
// Entries of one message, at every level together. Decoding this many takes
// a fraction of a second on the UI thread.
inline constexpr std::size_t kMaxEntries = 250000;
// Bytes of one message: its strings' UTF-8 bytes plus kEntryBytes per entry.
// Large enough for a 100 MB file written or read as text.
inline constexpr std::size_t kMaxBytes = std::size_t{256} * 1024 * 1024;
inline constexpr std::size_t kEntryBytes = 16;

// The largest file ReadFile hands to a page, the largest payload of an
// answer. Text read as "utf8" crosses as the file's own bytes and text read
// as "binary" as the file's bytes too (the web process makes the page's
// string of them), so either answer's wire form is the file's size and a
// few bytes of framing, within what the web process decodes. A larger file
// is refused before it is read.
inline constexpr std::size_t kMaxFileBytes = kMaxBytes;

}  // namespace ostrel::value_limits
