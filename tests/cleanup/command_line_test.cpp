// Table tests of the tool's command line and of the lines it prints.
#include "command_line.h"
#include "messages.h"
#include "printable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using cleanup::CommandLine;
using cleanup::ParseCommandLine;

// Rows fill these members by position, so a row that expects something in ignored must first spell
// out the two flags, as in std::nullopt, false, false, {"--"}. A new member belongs at the end
// with a default; put anywhere else, it would shift the values of the rows below.
struct LineCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program name
    // No value and an empty value are different results: "--installLocation=" must give "", while
    // "--installLocation" as the last argument must give nullopt.
    std::optional<std::string> location;
    bool help = false;
    bool version = false;
    // One string for each ignored item, not for each argument: a setting and the value it took are
    // joined by one space, so -other 1 is expected as "-other 1".
    std::vector<std::string> ignored = {};
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// type. Without it a failing row would be printed as raw bytes instead of by its name.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class CommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsTheArguments) {
    const LineCase& c = GetParam();
    // The vector ends with the last argument and has no null pointer after it, unlike the argv of
    // main. The parser must therefore stop at argc; for LoneNameAtEnd argc is 2, and reading
    // argv[2] would leave the vector.
    std::vector<const char*> argv{"cleanup"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.installLocation, c.location);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    // Compares content and order, and rows without the member expect an empty list. FirstPairWins
    // thus also requires that a second location is dropped without being reported as ignored.
    EXPECT_EQ(line.ignored, c.ignored);
}

// The location's name takes whatever argument follows it, even "-h". Any other setting takes the
// next argument only when that is not an option itself: {"-other", "-h"} must give help and ignore
// just "-other", and {"-other", "-installLocation", "/opt/app"} must still find /opt/app.
const LineCase kLineCases[] = {
    {"Nothing", {}, std::nullopt},
    {"UserDefaultsPair", {"-installLocation", "/opt/app"}, "/opt/app"},
    {"LongOptionWithEquals", {"--installLocation=/opt/app"}, "/opt/app"},
    {"LongOptionWithValueAfter", {"--installLocation", "/opt/app"}, "/opt/app"},
    {"LongOptionEqualsInPath", {"--installLocation=/opt/a=b"}, "/opt/a=b"},
    {"LongOptionEmptyValue", {"--installLocation="}, ""},
    {"PairEmptyValue", {"-installLocation", ""}, ""},
    {"FirstPairWins", {"-installLocation", "/first", "-installLocation", "/second"}, "/first"},
    {"FirstOfMixedFormsWins", {"--installLocation=/first", "-installLocation", "/second"}, "/first"},
    {"ValueThatLooksLikeAnOption", {"-installLocation", "-h"}, "-h"},
    {"ValueKeptVerbatim", {"--installLocation", " /a b/ "}, " /a b/ "},
    {"LoneNameAtEnd", {"-installLocation"}, std::nullopt, false, false, {"-installLocation"}},
    {"LoneLongNameAtEnd", {"--installLocation"}, std::nullopt, false, false, {"--installLocation"}},
    {"NameIsCaseSensitive", {"-installlocation", "/opt/app"}, std::nullopt, false, false, {"-installlocation /opt/app"}},
    {"JoinedUserDefaultsFormIsNotAPair", {"-installLocation=/opt/app"}, std::nullopt, false, false,
     {"-installLocation=/opt/app"}},
    {"LongNameWithSuffixIsAnotherOption", {"--installLocationX=/opt/app"}, std::nullopt, false, false,
     {"--installLocationX=/opt/app"}},
    {"ShortHelp", {"-h"}, std::nullopt, true},
    {"LongHelp", {"--help"}, std::nullopt, true},
    {"HelpBesideALocation", {"-installLocation", "/opt/app", "--help"}, "/opt/app", true},
    {"HelpIsNotASettingName", {"-h", "-installLocation", "/opt/app"}, "/opt/app", true},
    {"HelpIsNotAnotherSettingsValue", {"-other", "-h"}, std::nullopt, true, false, {"-other"}},
    {"Version", {"--version"}, std::nullopt, false, true},
    {"OtherSettingPairIgnored", {"-other", "1", "-installLocation", "/opt/app"}, "/opt/app", false, false,
     {"-other 1"}},
    {"OtherSettingDoesNotTakeTheLocation", {"-other", "-installLocation", "/opt/app"}, "/opt/app", false, false,
     {"-other"}},
    {"UnknownLongOption", {"--force", "--installLocation=/opt/app"}, "/opt/app", false, false, {"--force"}},
    {"StrayWord", {"stray", "-installLocation", "/opt/app"}, "/opt/app", false, false, {"stray"}},
    {"DoubleHyphenAlone", {"--"}, std::nullopt, false, false, {"--"}},
    {"SingleHyphenAlone", {"-"}, std::nullopt, false, false, {"-"}},
};

// The row's name becomes the end of the test's name, as in
// Table/CommandLineTest.ReadsTheArguments/Version. GoogleTest accepts only letters, digits and
// underscores there and wants each name once in a table.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTextTest, HelpNamesBothFormsAndTheExitStatus) {
    const std::string usage = cleanup::UsageText();
    EXPECT_NE(usage.find("--installLocation=DIR"), std::string::npos);
    // The long form cannot satisfy this search, since it has an equals sign where this text has a
    // space.
    EXPECT_NE(usage.find("-installLocation DIR"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find("always 0"), std::string::npos);
    EXPECT_EQ(cleanup::VersionText(), std::string("cleanup (Ostrel) ") + OSTREL_VERSION + "\n");
}

// The text is a std::string because one row holds a zero byte in the middle, where a C string
// would end.
struct PrintableCase {
    const char* name;
    std::string text;
    std::string printed;
};

void PrintTo(const PrintableCase& c, std::ostream* out) { *out << c.name; }

class PrintableTest : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTest, KeepsOneLine) { EXPECT_EQ(cleanup::Printable(GetParam().text), GetParam().printed); }

const PrintableCase kPrintableCases[] = {
    {"Plain", "/opt/app", "/opt/app"},
    {"SpacesKept", "/a b/c", "/a b/c"},
    {"Utf8Kept", "/opt/caf\xc3\xa9", "/opt/caf\xc3\xa9"},
    {"LineBreak", "/a\ncleanup: removed /", "/a\\ncleanup: removed /"},
    {"CarriageReturnAndTab", "/a\r\tb", "/a\\r\\tb"},
    {"OtherControl", std::string("/a\x01") + '\0' + "b", "/a\\x01\\x00b"},
    {"Delete", "/a\x7f", "/a\\x7f"},
    {"Backslash", "/a\\nb", "/a\\\\nb"},
};

INSTANTIATE_TEST_SUITE_P(Table, PrintableTest, testing::ValuesIn(kPrintableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each outcome's lines, on the stream it belongs to.
TEST(ResultLinesTest, RemovedGoesToStandardOutputTheRestToStandardError) {
    using cleanup::CleanupResult;
    CleanupResult removed;
    removed.outcome = CleanupResult::Outcome::Removed;
    removed.location = "/opt/app";
    EXPECT_EQ(cleanup::ResultLines(removed).out, std::vector<std::string>{"cleanup: removed /opt/app"});
    EXPECT_TRUE(cleanup::ResultLines(removed).err.empty());

    CleanupResult partly;
    partly.outcome = CleanupResult::Outcome::PartlyRemoved;
    partly.location = "/opt/app";
    partly.left = {{"/opt/app/mnt", EXDEV}, {"/opt/app/locked", EACCES}};
    const cleanup::Lines lines = cleanup::ResultLines(partly);
    EXPECT_TRUE(lines.out.empty());
    // Two items left plus one closing line make three. The assertion stops the test here, before
    // the indexing below could run past a shorter list.
    ASSERT_EQ(lines.err.size(), 3u);
    // EXDEV has a wording of its own, "skipped", because the item was passed over on purpose;
    // EACCES below is reported with the system's text for the error.
    EXPECT_EQ(lines.err[0], "cleanup: skipped /opt/app/mnt: another file system is mounted there");
    EXPECT_EQ(lines.err[1], "cleanup: could not remove /opt/app/locked: Permission denied");
    EXPECT_TRUE(lines.err[2].starts_with("cleanup: /opt/app is not removed completely")) << lines.err[2];

    CleanupResult refused;
    refused.outcome = CleanupResult::Outcome::Refused;
    refused.location = "/usr/lib/x";
    refused.refusal = {cleanup::RefusalKind::SystemTree, "/usr", 0};
    EXPECT_EQ(cleanup::ResultLines(refused).err,
              std::vector<std::string>{
                  "cleanup: refused to remove /usr/lib/x: it is inside /usr, which the system and its packages own"});

    CleanupResult empty;
    empty.outcome = CleanupResult::Outcome::Refused;
    // With no location to name, the line has to leave out the "to remove" part instead of printing
    // a gap.
    empty.refusal = {cleanup::RefusalKind::EmptyPath, {}, 0};
    EXPECT_EQ(cleanup::ResultLines(empty).err,
              std::vector<std::string>{"cleanup: refused: the installation location is empty"});

    CleanupResult missing;
    missing.outcome = CleanupResult::Outcome::Missing;
    missing.location = "/opt/gone";
    EXPECT_EQ(cleanup::ResultLines(missing).err,
              std::vector<std::string>{"cleanup: nothing to remove: /opt/gone does not exist"});
}

}  // namespace
