// Table tests of the setting lookup the tool shares with the shell: the
// command-line pair, the key-file reader and the location of the defaults
// store.
#include "platform/linux/key_file_defaults.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ostrel::KeyFileDefaults;
using ostrel::KeyFileString;

// Keeps "not given" apart from "given as empty", which a plain string could not do. The value is
// copied into the result, since the map it was found in ends with this function.
std::optional<std::string> ArgumentValue(int argc, const char* const* argv, const std::string& name) {
    const auto domain = KeyFileDefaults::ArgumentDomain(argc, argv);
    const auto found = domain.find(name);
    if (found == domain.end()) return std::nullopt;
    return found->second;
}

// Fixes the program name to "cleanup", which is where the file name cleanup.defaults in the
// expected paths comes from.
std::string DefaultsFilePath(const char* xdgConfigHome, const char* home) {
    return KeyFileDefaults::DefaultPath("cleanup", xdgConfigHome, home);
}

// Unlike the command-line table above, a row here supplies argv[0] itself, so that
// ProgramNameIsNotAnArgument can put the setting's name in that place and expect it to be passed
// over.
struct ArgumentCase {
    const char* name;
    std::vector<const char*> argv;  // argv[0] included
    std::optional<std::string> expected;
};

void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

class ArgumentValueTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentValueTest, FindsTheFirstPair) {
    const ArgumentCase& c = GetParam();
    // The name is looked up without its hyphen, although the rows write it with one. As there is
    // no null pointer after the last argument, argc alone marks the end.
    EXPECT_EQ(ArgumentValue(static_cast<int>(c.argv.size()), c.argv.data(), "installLocation"), c.expected);
}

// Pairs are taken from left to right: in PairAfterOtherArguments "stray" stands alone, -other
// takes x, and -installLocation then takes /opt/app. Only the form with one hyphen and a separate
// value counts here. The forms --installLocation and --installLocation=DIR, which ParseCommandLine
// accepts, are not part of this lookup, and TwoHyphensIsAnotherName holds that line.
const ArgumentCase kArgumentCases[] = {
    {"NoArguments", {"cleanup"}, std::nullopt},
    {"Pair", {"cleanup", "-installLocation", "/opt/app"}, "/opt/app"},
    {"PairAfterOtherArguments", {"cleanup", "stray", "-other", "x", "-installLocation", "/opt/app"}, "/opt/app"},
    {"FirstPairWins", {"cleanup", "-installLocation", "/first", "-installLocation", "/second"}, "/first"},
    {"LoneNameAtEnd", {"cleanup", "-installLocation"}, std::nullopt},
    {"LoneNameAfterAPair", {"cleanup", "-other", "1", "-installLocation"}, std::nullopt},
    {"ValueKeptVerbatim", {"cleanup", "-installLocation", " /a b/ "}, " /a b/ "},
    {"EmptyValueIsAValue", {"cleanup", "-installLocation", ""}, ""},
    {"TwoHyphensIsAnotherName", {"cleanup", "--installLocation", "/opt/app"}, std::nullopt},
    {"NoHyphenIsNotAName", {"cleanup", "installLocation", "/opt/app"}, std::nullopt},
    {"NameIsCaseSensitive", {"cleanup", "-installlocation", "/opt/app"}, std::nullopt},
    {"NameWithValueJoinedIsNotAPair", {"cleanup", "-installLocation=/opt/app"}, std::nullopt},
    {"ProgramNameIsNotAnArgument", {"-installLocation", "/opt/app"}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, ArgumentValueTest, testing::ValuesIn(kArgumentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text is the content of a whole file, passed as a string, so these cases need no file on
// disk. An expected nullopt covers both a key that is not there and a file that is rejected as a
// whole; the result does not tell them apart.
struct KeyFileCase {
    const char* name;
    std::string text;
    std::optional<std::string> expected;
};

void PrintTo(const KeyFileCase& c, std::ostream* out) { *out << c.name; }

class KeyFileStringTest : public testing::TestWithParam<KeyFileCase> {};

TEST_P(KeyFileStringTest, ReadsLikeGLib) {
    const KeyFileCase& c = GetParam();
    // The group and the key are fixed for the table, so a row varies nothing but the file's text.
    EXPECT_EQ(KeyFileString(c.text, "Defaults", "installLocation"), c.expected);
}

// One bad line voids the whole file, even after a good key: StrayLineSpoilsTheFile has its stray
// words last and still expects nullopt. The reader thus has to reach the end before it answers,
// which LaterLineWins needs too; on the command line the first value wins instead. Blanks before a
// value go, blanks after it stay, and a carriage return is dropped only before a newline. Escapes
// are read from left to right, so the file text /a\\sb gives /a\sb: the first two backslashes form
// a pair, and the s after them is plain.
const KeyFileCase kKeyFileCases[] = {
    {"Plain", "[Defaults]\ninstallLocation=/opt/app\n", "/opt/app"},
    {"NoFinalNewline", "[Defaults]\ninstallLocation=/opt/app", "/opt/app"},
    {"Empty", "", std::nullopt},
    {"OnlyComments", "# installLocation=/opt/app\n\n", std::nullopt},
    {"OtherGroup", "[Other]\ninstallLocation=/opt/app\n", std::nullopt},
    {"GroupNameIsCaseSensitive", "[defaults]\ninstallLocation=/opt/app\n", std::nullopt},
    {"KeyIsCaseSensitive", "[Defaults]\ninstalllocation=/opt/app\n", std::nullopt},
    {"KeyOutsideAnyGroupSpoilsTheFile", "installLocation=/x\n[Defaults]\ninstallLocation=/opt/app\n", std::nullopt},
    {"CommentsAndBlankLinesIgnored",
     "# head\n\n[Defaults]\n   # indented comment\n\t\ninstallLocation=/opt/app\n# installLocation=/x\n", "/opt/app"},
    {"SpaceAroundEqualsAndAtLineStart", "  [Defaults]\n \t installLocation \t=\t /opt/app\n", "/opt/app"},
    {"TrailingSpaceOfValueKept", "[Defaults]\ninstallLocation=/opt/app  \n", "/opt/app  "},
    {"VerticalTabIsNotSpace", "[Defaults]\ninstallLocation=\v/opt/app\n", "\v/opt/app"},
    {"CarriageReturnBeforeNewlineDropped", "[Defaults]\r\ninstallLocation=/opt/app\r\n", "/opt/app"},
    {"CarriageReturnOnLastLineKept", "[Defaults]\ninstallLocation=/opt/app\r", "/opt/app\r"},
    {"BlanksAfterGroupAccepted", "[Defaults] \t\ninstallLocation=/opt/app\n", "/opt/app"},
    {"TextAfterGroupSpoilsTheFile", "[Defaults] x\ninstallLocation=/opt/app\n", std::nullopt},
    {"EmptyGroupNameSpoilsTheFile", "[]\n[Defaults]\ninstallLocation=/opt/app\n", std::nullopt},
    {"StrayLineSpoilsTheFile", "[Defaults]\ninstallLocation=/opt/app\nstray words\n", std::nullopt},
    {"EmptyKeySpoilsTheFile", "[Defaults]\n=value\ninstallLocation=/opt/app\n", std::nullopt},
    {"BracketInKeySpoilsTheFile", "[Defaults]\nkey]=1\ninstallLocation=/opt/app\n", std::nullopt},
    {"LocalizedKeyIsAnotherKey", "[Defaults]\ninstallLocation[de]=/x\n", std::nullopt},
    {"LocalizedKeyBesidePlainKey", "[Defaults]\ninstallLocation[de_DE.UTF-8@euro]=/x\ninstallLocation=/opt/app\n",
     "/opt/app"},
    {"BadLocaleSpoilsTheFile", "[Defaults]\nname[d e]=1\ninstallLocation=/opt/app\n", std::nullopt},
    {"LaterLineWins", "[Defaults]\ninstallLocation=/first\ninstallLocation=/second\n", "/second"},
    {"RepeatedGroupIsMerged", "[Defaults]\ninstallLocation=/first\n[Other]\nk=v\n[Defaults]\ninstallLocation=/second\n",
     "/second"},
    {"EqualsInValueKept", "[Defaults]\ninstallLocation==/a=b\n", "=/a=b"},
    {"EmptyValue", "[Defaults]\ninstallLocation=\n", ""},
    {"EscapedSpace", "[Defaults]\ninstallLocation=\\s/opt/app\\s\n", " /opt/app "},
    {"EscapedControls", "[Defaults]\ninstallLocation=/a\\nb\\tc\\rd\n", "/a\nb\tc\rd"},
    {"EscapedBackslash", "[Defaults]\ninstallLocation=/a\\\\sb\n", "/a\\sb"},
    {"UnknownEscapeKept", "[Defaults]\ninstallLocation=/a\\qb\n", "/a\\qb"},
    {"BackslashAtEndDropped", "[Defaults]\ninstallLocation=/a\\\n", "/a"},
    {"Utf8Value", "[Defaults]\ninstallLocation=/opt/caf\xc3\xa9\n", "/opt/caf\xc3\xa9"},
    {"InvalidUtf8Value", "[Defaults]\ninstallLocation=/opt/caf\xe9\n", std::nullopt},
    {"SurrogateInValue", "[Defaults]\ninstallLocation=/opt/\xed\xa0\x80\n", std::nullopt},
    {"OverlongInValue", "[Defaults]\ninstallLocation=/opt/\xc0\xaf\n", std::nullopt},
    {"Utf8EncodingAccepted", "[Defaults]\nEncoding=utf-8\ninstallLocation=/opt/app\n", "/opt/app"},
    {"OtherEncodingSpoilsTheFile", "[Other]\nEncoding=latin1\n[Defaults]\ninstallLocation=/opt/app\n", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyFileStringTest, testing::ValuesIn(kKeyFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two pointers stand for environment variables: null is a variable that is not set, "" one
// that is set but empty. The table needs both, as they must lead to the same result.
struct StorePathCase {
    const char* name;
    const char* xdgConfigHome;
    const char* home;
    std::string expected;
};

void PrintTo(const StorePathCase& c, std::ostream* out) { *out << c.name; }

class DefaultsFilePathTest : public testing::TestWithParam<StorePathCase> {};

// Passing the values as arguments keeps the test independent of the environment it runs in.
TEST_P(DefaultsFilePathTest, FollowsXdgThenHome) {
    const StorePathCase& c = GetParam();
    EXPECT_EQ(DefaultsFilePath(c.xdgConfigHome, c.home), c.expected);
}

// With /cfg the path is /cfg/ostrel/cleanup.defaults and the home is not needed; with only
// /home/u, .config is put in between. An empty XDG value counts as unset. When the home is missing
// or empty as well, the result is "", not a path such as /.config/ostrel/cleanup.defaults that
// would start at the root.
const StorePathCase kStorePathCases[] = {
    {"XdgSet", "/cfg", "/home/u", "/cfg/ostrel/cleanup.defaults"},
    {"XdgUnset", nullptr, "/home/u", "/home/u/.config/ostrel/cleanup.defaults"},
    {"XdgEmpty", "", "/home/u", "/home/u/.config/ostrel/cleanup.defaults"},
    {"XdgWithoutHome", "/cfg", nullptr, "/cfg/ostrel/cleanup.defaults"},
    {"NeitherSet", nullptr, nullptr, ""},
    {"HomeEmpty", nullptr, "", ""},
};

// The suite name Table is used again here without a clash, because the full test name also holds
// the fixture's name.
INSTANTIATE_TEST_SUITE_P(Table, DefaultsFilePathTest, testing::ValuesIn(kStorePathCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
