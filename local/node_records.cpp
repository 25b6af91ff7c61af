/*
 * Cuts the child's byte stream into records and fields, reads port numbers and builds pong
 * replies. The framer alone keeps state: an unfinished tail waits in its buffer for the next
 * chunk. Chunks must therefore be fed in the order they were read.
 */
#include "local/node_records.h"

#include <cstdint>
#include <limits>

namespace ostrel {
namespace {
constexpr std::string_view kRecordEnd = "\n\n";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::vector<std::string> NodeRecordFramer::Feed(std::string_view chunk) {
  buffer_.append(chunk);
  std::vector<std::string> records;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = buffer_.find(kRecordEnd, start);
    if (end == std::string::npos) break;
    if (end > start) records.emplace_back(buffer_, start, end - start);
    start = end + kRecordEnd.size();
  }
  // After "1|ping\n\n2|po" this leaves "2|po", which the next chunk may complete.
  buffer_.erase(0, start);
  if (buffer_.size() > kMaxPending) {
    // Keep a last line feed: it may be the first half of a record end.
    const bool lineFeed = buffer_.back() == '\n';
    buffer_.assign(lineFeed ? "\n" : "");
  }
  return records;
}

std::vector<std::string> SplitNodeFields(std::string_view record) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = record.find('|', start);
    // The text after the last bar is a field even when empty: "7|ping|" gives "7", "ping" and "".
    if (bar == std::string_view::npos) {
      fields.emplace_back(record.substr(start));
      return fields;
    }
    fields.emplace_back(record.substr(start, bar - start));
    start = bar + 1;
  }
}

std::int32_t ParseNodePort(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping after each digit keeps the next multiplication far inside 64 bits, however many
    // digits follow; 2147483648 gives 2147483647.
    if (value > kLimit) value = kLimit;
  }
  return negative ? 0 : static_cast<std::int32_t>(value);
}

std::string PongRecord(std::int32_t counter, std::string_view requestId) {
  std::string record = "\n\n" + std::to_string(counter) + "|pong|";
  record.append(requestId);
  record += "\n\n";
  return record;
}

}  // namespace ostrel
