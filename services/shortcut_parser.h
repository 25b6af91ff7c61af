// The page's shortcut text, such as "Cmd-Shift-S": modifier names with a
// dash, anywhere in the text, and a key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

// Takes the first occurrence of "Cmd-", "Ctrl-", "Shift-" and "Alt-" (or,
// only without "Alt-", "Opt-") out of `text` and answers their modifier bits
// (keyboard.h). Then the first occurrence of each key name, in this order,
// becomes its key character in UTF-8: Delete U+007F, Backspace U+0008,
// Tab U+0009, Enter U+000A, PageDown U+F72D, PageUp U+F72C, Up U+2191,
// Down U+2193, Left U+2190, Right U+2192, F7 U+F70A, F12 U+F70F. Matching is
// case-sensitive; anything else stays as it is.
std::uint64_t ParseShortcut(std::string& text);

// The key equivalent for what `ParseShortcut` left: the text with ASCII
// letters lowercased and every other byte kept.
std::string KeyEquivalentFromShortcutKey(const std::string& remaining);

// The first character of UTF-8 `text`: its lead byte with the continuation
// bytes that belong to it. A byte that does not start a well-formed sequence
// counts as one character by itself; empty for empty text.
std::string_view FirstCharacter(std::string_view text);

}  // namespace ostrel
