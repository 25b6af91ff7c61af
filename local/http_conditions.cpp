/*
 * Builds a file's entity tag and evaluates If-None-Match and Range headers. The parsers narrow
 * views into the caller's header instead of copying it. Input they cannot use raises no error: it
 * ends as no match or as a Whole range.
 */
#include "local/http_conditions.h"

#include <cinttypes>
#include <cstdio>
#include <optional>

namespace ostrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Decimal digits only, at most 18 of them (no overflow).
std::optional<std::uint64_t> ParseCount(std::string_view text) {
  // The largest accepted value, eighteen nines, is below 2^64, so the sum below cannot wrap.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string EntityTag(const struct stat& file) {
  char text[96];
  // Needs at most 62 characters: three 16-digit hexadecimal numbers, nine digits of nanoseconds
  // and five signs.
  std::snprintf(text, sizeof text, "\"%" PRIx64 "-%" PRIx64 "-%" PRIx64 ".%09ld\"",
                static_cast<std::uint64_t>(file.st_ino), static_cast<std::uint64_t>(file.st_size),
                static_cast<std::uint64_t>(file.st_mtim.tv_sec), static_cast<long>(file.st_mtim.tv_nsec));
  return text;
}

bool NoneMatchHits(std::string_view header, std::string_view tag) {
  header = Trim(header);
  if (header == "*") return true;
  while (!header.empty()) {
    while (!header.empty() && (IsBlank(header.front()) || header.front() == ',')) header.remove_prefix(1);
    if (header.empty()) break;
    // Dropping the weak mark makes W/"a" equal to "a", the weak comparison If-None-Match calls
    // for.
    if (header.substr(0, 2) == "W/") header.remove_prefix(2);
    if (header.empty() || header.front() != '"') return false;
    // Searching for the closing quote, not for a comma, keeps a tag that contains commas in one
    // piece.
    const std::size_t close = header.find('"', 1);
    if (close == std::string_view::npos) return false;
    if (header.substr(0, close + 1) == tag) return true;
    header.remove_prefix(close + 1);
    header = Trim(header);
    if (!header.empty() && header.front() != ',') return false;
  }
  return false;
}

ByteRange ParseByteRange(std::string_view header, std::uint64_t size) {
  header = Trim(header);
  if (!StartsWithIgnoringCase(header, "bytes=")) return {};
  const std::string_view wanted = Trim(header.substr(6));
  if (wanted.find(',') != std::string_view::npos) return {};
  const std::size_t dash = wanted.find('-');
  if (dash == std::string_view::npos) return {};
  const std::string_view firstText = Trim(wanted.substr(0, dash));
  const std::string_view lastText = Trim(wanted.substr(dash + 1));
  ByteRange range;
  if (firstText.empty()) {
    // The last n bytes.
    const auto count = ParseCount(lastText);
    if (!count) return {};
    // Tested before the subtraction below, since size - 1 would wrap for an empty file.
    if (*count == 0 || size == 0) return {ByteRange::Kind::Unsatisfiable, 0, 0};
    // For 1000 bytes, "bytes=-200" gives 800 to 999; a count of 1000 or more gives the whole file,
    // still as a Part.
    range.first = *count >= size ? 0 : size - *count;
    range.last = size - 1;
  } else {
    const auto first = ParseCount(firstText);
    if (!first) return {};
    // Stands for an open end: "bytes=900-" over 1000 bytes is cut to 900 to 999 below.
    std::uint64_t last = UINT64_MAX;
    if (!lastText.empty()) {
      const auto parsed = ParseCount(lastText);
      if (!parsed || *parsed < *first) return {};
      last = *parsed;
    }
    // An empty file ends here for every first position, so size - 1 is safe to compute below.
    if (*first >= size) return {ByteRange::Kind::Unsatisfiable, 0, 0};
    range.first = *first;
    range.last = last >= size ? size - 1 : last;
  }
  range.kind = ByteRange::Kind::Part;
  return range;
}

}  // namespace ostrel
