/*
 * Turns shortcut text into modifier bits and a key equivalent by plain substring replacement.
 * ParseShortcut edits its argument in place, and what it leaves there is the input for
 * KeyEquivalentFromShortcutKey, so the two run in that order. FirstCharacter stands apart and
 * measures one UTF-8 character without copying it.
 */
#include "services/shortcut_parser.h"

#include <array>
#include <string_view>

#include "platform/desktop/keyboard.h"

namespace ostrel {
namespace {

struct KeyName {
  std::string_view name;
  std::string_view character;  // UTF-8
};

// Longer names come before the names they contain ("PageDown" before "Down").
constexpr std::array<KeyName, 12> kKeyNames{{
    {"Delete", "\x7f"},
    {"Backspace", "\x08"},
    {"Tab", "\x09"},
    {"Enter", "\x0a"},
    {"PageDown", "\xef\x9c\xad"},  // U+F72D
    {"PageUp", "\xef\x9c\xac"},    // U+F72C
    {"Up", "\xe2\x86\x91"},        // U+2191
    {"Down", "\xe2\x86\x93"},      // U+2193
    {"Left", "\xe2\x86\x90"},      // U+2190
    {"Right", "\xe2\x86\x92"},     // U+2192
    {"F7", "\xef\x9c\x8a"},        // U+F70A
    {"F12", "\xef\x9c\x8f"},       // U+F70F
}};

// Replaces the first occurrence of `from`; false when there is none.
bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

}  // namespace

std::uint64_t ParseShortcut(std::string& text) {
  std::uint64_t mask = 0;
  if (ReplaceFirst(text, "Cmd-", "")) mask |= kModifierCommand;
  if (ReplaceFirst(text, "Ctrl-", "")) mask |= kModifierControl;
  if (ReplaceFirst(text, "Shift-", "")) mask |= kModifierShift;
  // The || stops at the first hit, so "Alt-Opt-X" loses "Alt-" and keeps "Opt-X".
  if (ReplaceFirst(text, "Alt-", "") || ReplaceFirst(text, "Opt-", "")) mask |= kModifierAlternate;
  // Each replacement sees the result of the earlier ones. "Cmd-PageDown" is "PageDown" by now and
  // becomes one character; with "Down" first, "Page" would be left in front of an arrow.
  for (const KeyName& key : kKeyNames) ReplaceFirst(text, key.name, key.character);
  return mask;
}

std::string KeyEquivalentFromShortcutKey(const std::string& remaining) {
  std::string key = remaining;
  for (char& c : key) {
    // Bytes of multi-byte UTF-8 characters are 0x80 or above, so this range cannot touch them.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string_view FirstCharacter(std::string_view text) {
  if (text.empty()) return text;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  // The lead byte gives the length: 0xE2, which starts the arrow characters, means three bytes.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // A sequence cut off by the end of the text yields its lead byte alone.
  if (length > text.size()) return text.substr(0, 1);
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return text.substr(0, 1);
  return text.substr(0, length);
}

}  // namespace ostrel
