// The node child's record protocol: records ended by two line feeds, fields
// separated by "|", and the shell's pong reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// Collects the child's output and cuts it into records. Works on bytes, so a
// character split between two reads is whole again before it is looked at.
class NodeRecordFramer {
 public:
  // Output beyond this without a record end is dropped: a child that never
  // ends a record cannot make the shell grow without bound.
  static constexpr std::size_t kMaxPending = 1 << 20;

  // Appends the chunk and answers the records it completes, in order.
  // Empty records (a record end right at the start) are skipped.
  std::vector<std::string> Feed(std::string_view chunk);
  const std::string& Pending() const { return buffer_; }

 private:
  std::string buffer_;
};

// The fields of a record; empty fields count.
std::vector<std::string> SplitNodeFields(std::string_view record);

// The decimal integer at the start of `text`: leading white space skipped,
// an optional sign, digits until the first other character; 0 when there
// are none. Values beyond 32 bits are held at the limit. A negative number
// is no port and gives 0, so it can never pose as one of the host's states.
std::int32_t ParseNodePort(std::string_view text);

// "\n\n<counter>|pong|<requestId>\n\n".
std::string PongRecord(std::int32_t counter, std::string_view requestId);

}  // namespace ostrel
