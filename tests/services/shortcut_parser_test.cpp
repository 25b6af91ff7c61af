// Shortcut text turned into a modifier mask and key characters.
#include "services/shortcut_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using ostrel::KeyEquivalentFromShortcutKey;
using ostrel::ParseShortcut;

// Text goes through two steps: ParseShortcut returns mask and leaves remaining in the string, then
// KeyEquivalentFromShortcutKey turns remaining into keyEquivalent.
struct ShortcutCase {
  std::string name;
  std::string text;
  std::uint64_t mask;
  std::string remaining;
  std::string keyEquivalent;
};

// Without a printer, gtest would describe a failing parameter by its raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.name; }

class ParseShortcutTest : public testing::TestWithParam<ShortcutCase> {};

TEST_P(ParseShortcutTest, GivesTheMaskAndLeavesTheKey) {
  const ShortcutCase& c = GetParam();
  // ParseShortcut edits the string it is given, and the parameter is const, so it works on a copy.
  std::string text = c.text;
  EXPECT_EQ(ParseShortcut(text), c.mask);
  EXPECT_EQ(text, c.remaining);
  // The input is the text as ParseShortcut left it, not the original shortcut, so a wrong
  // remainder can fail this line as well.
  EXPECT_EQ(KeyEquivalentFromShortcutKey(text), c.keyEquivalent);
}

// The mask is the sum of one bit per modifier: Cmd 0x100000, Alt or Opt 0x80000, Ctrl 0x40000,
// Shift 0x20000. "Cmd-Shift-S" thus gives 0x120000 and leaves "S", which becomes "s". In
// "ShiCtrl-ft-X" taking out "Ctrl-" leaves "Shift-X", so Shift counts too and the mask is 0x60000.
// A modifier needs its hyphen but no word boundary, so "ACmd-B" leaves "AB".
INSTANTIATE_TEST_SUITE_P(
    Modifiers, ParseShortcutTest,
    testing::Values(
        ShortcutCase{"CtrlAltDelete", "Ctrl-Alt-Delete", 0xC0000, "\x7f", "\x7f"},
        ShortcutCase{"OptF12", "Opt-F12", 0x80000, "\uF70F", "\uF70F"},
        ShortcutCase{"ShiftTab", "Shift-Tab", 0x20000, "\t", "\t"},
        ShortcutCase{"CmdShiftS", "Cmd-Shift-S", 0x120000, "S", "s"},
        ShortcutCase{"AllFour", "Cmd-Ctrl-Shift-Alt-K", 0x1E0000, "K", "k"},
        ShortcutCase{"AnyOrder", "Shift-Alt-Ctrl-Cmd-A", 0x1E0000, "A", "a"},
        ShortcutCase{"InsideTheText", "ACmd-B", 0x100000, "AB", "ab"},
        ShortcutCase{"AtTheEnd", "ZShift-", 0x20000, "Z", "z"},
        ShortcutCase{"ModifiersOnly", "Cmd-Shift-", 0x120000, "", ""},
        ShortcutCase{"Empty", "", 0, "", ""},
        ShortcutCase{"NoModifier", "X", 0, "X", "x"},
        // Each modifier is taken out once, at its first occurrence.
        ShortcutCase{"CmdTwice", "Cmd-Cmd-X", 0x100000, "Cmd-X", "cmd-x"},
        ShortcutCase{"RemovalJoinsAnother", "CmCmd-d-X", 0x100000, "Cmd-X", "cmd-x"},
        // Cmd, Ctrl, Shift, Alt are taken in that order: taking out "Ctrl-"
        // completes a "Shift-", but taking out "Shift-" comes too late for
        // the "Ctrl-" it completes.
        ShortcutCase{"CtrlCompletesShift", "ShiCtrl-ft-X", 0x60000, "X", "x"},
        ShortcutCase{"ShiftCompletesCtrlTooLate", "CtShift-rl-X", 0x20000, "Ctrl-X", "ctrl-x"},
        // "Opt-" counts only when there is no "Alt-".
        ShortcutCase{"Opt", "Opt-X", 0x80000, "X", "x"},
        ShortcutCase{"AltBeforeOpt", "Alt-Opt-X", 0x80000, "Opt-X", "opt-x"},
        ShortcutCase{"OptBeforeAlt", "Opt-Alt-X", 0x80000, "Opt-X", "opt-x"},
        ShortcutCase{"OptTwice", "Opt-Opt-X", 0x80000, "Opt-X", "opt-x"},
        // Names are case-sensitive.
        ShortcutCase{"LowercaseModifier", "cmd-x", 0, "cmd-x", "cmd-x"},
        ShortcutCase{"UppercaseModifier", "CMD-X", 0, "CMD-X", "cmd-x"},
        ShortcutCase{"LowercaseKeyName", "Cmd-up", 0x100000, "up", "up"}),
    [](const testing::TestParamInfo<ShortcutCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    KeyNames, ParseShortcutTest,
    testing::Values(
        ShortcutCase{"Delete", "Cmd-Delete", 0x100000, "\x7f", "\x7f"},
        ShortcutCase{"Backspace", "Cmd-Backspace", 0x100000, "\x08", "\x08"},
        ShortcutCase{"Tab", "Cmd-Tab", 0x100000, "\t", "\t"},
        ShortcutCase{"Enter", "Cmd-Enter", 0x100000, "\n", "\n"},
        ShortcutCase{"PageDown", "Cmd-PageDown", 0x100000, "\uF72D", "\uF72D"},
        ShortcutCase{"PageUp", "Cmd-PageUp", 0x100000, "\uF72C", "\uF72C"},
        ShortcutCase{"Up", "Cmd-Up", 0x100000, "\u2191", "\u2191"},
        ShortcutCase{"Down", "Cmd-Down", 0x100000, "\u2193", "\u2193"},
        ShortcutCase{"Left", "Cmd-Left", 0x100000, "\u2190", "\u2190"},
        ShortcutCase{"Right", "Cmd-Right", 0x100000, "\u2192", "\u2192"},
        ShortcutCase{"F7", "Cmd-F7", 0x100000, "\uF70A", "\uF70A"},
        ShortcutCase{"F12", "Cmd-F12", 0x100000, "\uF70F", "\uF70F"},
        // Other function keys stay as written.
        ShortcutCase{"F1", "Cmd-F1", 0x100000, "F1", "f1"},
        ShortcutCase{"F5", "Cmd-F5", 0x100000, "F5", "f5"},
        ShortcutCase{"Escape", "Cmd-Escape", 0x100000, "Escape", "escape"},
        // Only the first occurrence of a name is replaced.
        ShortcutCase{"UpTwice", "UpUp", 0, "\u2191Up", "\u2191up"},
        // Names are found anywhere, even inside a word.
        ShortcutCase{"TabInsideAWord", "Cmd-Table", 0x100000, "\tle", "\tle"},
        // Modifiers go first, so taking one out can complete a key name.
        ShortcutCase{"ModifierCompletesName", "TCmd-ab", 0x100000, "\t", "\t"},
        // Two different names both turn into their characters.
        ShortcutCase{"TwoNames", "DownUp", 0, "\u2193\u2191", "\u2193\u2191"},
        ShortcutCase{"NonAsciiKey", "Cmd-\u00C4", 0x100000, "\u00C4", "\u00C4"}),
    [](const testing::TestParamInfo<ShortcutCase>& info) { return info.param.name; });

// These cases call the lowercasing step directly, so remaining can be text that no shortcut had to
// produce.
struct LowercaseCase {
  std::string name;
  std::string remaining;
  std::string keyEquivalent;
};

void PrintTo(const LowercaseCase& c, std::ostream* out) { *out << c.name; }

class ShortcutKeyEquivalentTest : public testing::TestWithParam<LowercaseCase> {};

TEST_P(ShortcutKeyEquivalentTest, LowercasesAsciiLettersOnly) {
  EXPECT_EQ(KeyEquivalentFromShortcutKey(GetParam().remaining), GetParam().keyEquivalent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutKeyEquivalentTest,
    testing::Values(LowercaseCase{"Empty", "", ""},
                    LowercaseCase{"UpperLetter", "S", "s"},
                    LowercaseCase{"LowerLetter", "s", "s"},
                    LowercaseCase{"AllLetters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"},
                    // '@' and '[' sit right beside 'A' and 'Z'.
                    LowercaseCase{"NeighboursOfTheLetters", "@[`{", "@[`{"},
                    LowercaseCase{"DigitsAndPunctuation", "1-=,.", "1-=,."},
                    LowercaseCase{"ControlCharacter", "\x7f", "\x7f"},
                    LowercaseCase{"NonAsciiLetterKept", "\u00C4B", "\u00C4b"},
                    LowercaseCase{"FunctionKeyCharacter", "\uF72C", "\uF72C"}),
    [](const testing::TestParamInfo<LowercaseCase>& info) { return info.param.name; });

// text may be malformed UTF-8; first is the exact run of bytes expected from its start.
struct FirstCharacterCase {
  std::string name;
  std::string text;
  std::string first;
};

void PrintTo(const FirstCharacterCase& c, std::ostream* out) { *out << c.name; }

class FirstCharacterTest : public testing::TestWithParam<FirstCharacterCase> {};

// Bytes are compared, not code points, so a sequence cut short or taken one byte too long fails.
TEST_P(FirstCharacterTest, TakesTheWholeUtf8Sequence) {
  EXPECT_EQ(ostrel::FirstCharacter(GetParam().text), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstCharacterTest,
    testing::Values(FirstCharacterCase{"Empty", "", ""},
                    FirstCharacterCase{"Ascii", "sx", "s"},
                    FirstCharacterCase{"TwoBytes", "\u00E9x", "\u00E9"},
                    FirstCharacterCase{"Arrow", "\u2191", "\u2191"},
                    FirstCharacterCase{"FunctionKey", "\uF70Ax", "\uF70A"},
                    FirstCharacterCase{"FourBytes", "\U0001F600x", "\U0001F600"},
                    FirstCharacterCase{"LoneContinuationByte", "\x86\x91", "\x86"},
                    FirstCharacterCase{"CutSequence", "\xe2\x86", "\xe2"},
                    FirstCharacterCase{"BrokenSequence", "\xe2" "a\x91", "\xe2"},
                    FirstCharacterCase{"OverlongLead", "\xc0\xaf", "\xc0"}),
    [](const testing::TestParamInfo<FirstCharacterCase>& info) { return info.param.name; });

}  // namespace
