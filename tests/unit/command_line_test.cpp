/*
 * Feeds hand-built argument arrays to CommandLine and checks how they are split into program name,
 * switches and plain arguments. A table of cases looks up one switch each, covering its presence
 * and its value. Two further tests check the order of plain arguments and the argument list that
 * GetArgv rebuilds.
 */
#include <gtest/gtest.h>

#include "platform/engine/command_line.h"

namespace ostrel {
namespace {

// The name is given without dashes. An absent switch and one without a value both read as "", so
// present is what tells them apart.
struct SwitchCase {
  const char* label;
  std::vector<const char*> argv;
  std::string name;
  bool present;
  std::string value;
};

class CommandLineSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CommandLineSwitchTest, ReadsSwitches) {
  const SwitchCase& c = GetParam();
  CommandLine commandLine;
  commandLine.InitFromArgv(static_cast<int>(c.argv.size()), c.argv.data());
  EXPECT_EQ(commandLine.HasSwitch(c.name), c.present);
  EXPECT_EQ(commandLine.GetSwitchValue(c.name), c.value);
}

// Only the first "=" separates name from value, so "--x=a=b" yields "a=b". The label becomes part
// of the test's name, so it must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Syntax, CommandLineSwitchTest,
    ::testing::Values(SwitchCase{"DoubleDashValue", {"ostrel", "--cache-path=/tmp/c"}, "cache-path", true, "/tmp/c"},
                      SwitchCase{"SingleDashValue", {"ostrel", "-cache-path=/tmp/c"}, "cache-path", true, "/tmp/c"},
                      SwitchCase{"FlagWithoutValue", {"ostrel", "--run-tests"}, "run-tests", true, ""},
                      SwitchCase{"EmptyValue", {"ostrel", "--log-file="}, "log-file", true, ""},
                      SwitchCase{"LastRepeatWins", {"ostrel", "--a=1", "--a=2"}, "a", true, "2"},
                      SwitchCase{"ValueWithEquals", {"ostrel", "--x=a=b"}, "x", true, "a=b"},
                      SwitchCase{"NothingAfterDoubleDash", {"ostrel", "--", "--run-tests"}, "run-tests", false, ""},
                      SwitchCase{"NamesAreCaseSensitive", {"ostrel", "--Run-Tests"}, "run-tests", false, ""},
                      SwitchCase{"Absent", {"ostrel"}, "run-tests", false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CommandLineTest, PlainArgumentsKeepTheirOrder) {
  // A lone "-" is a plain argument. The bare "--" is dropped and ends the switches, so "--third"
  // is kept as an argument, dashes included.
  const char* argv[] = {"ostrel", "/a b.ostl", "--run-tests", "-", "second", "--", "--third"};
  CommandLine commandLine;
  commandLine.InitFromArgv(7, argv);
  EXPECT_EQ(commandLine.GetProgram(), "ostrel");
  EXPECT_EQ(commandLine.GetArguments(), (std::vector<std::string>{"/a b.ostl", "-", "second", "--third"}));
}

TEST(CommandLineTest, AppendedArgumentsFollowTheSwitches) {
  CommandLine commandLine;
  const char* argv[] = {"web", "--a=1"};
  commandLine.InitFromArgv(2, argv);
  // The text is added as it stands with no "--" before it, so a program parsing the result would
  // read "--flag" as a switch.
  commandLine.AppendArgument("--flag");
  EXPECT_EQ(commandLine.GetArgv(), (std::vector<std::string>{"web", "--a=1", "--flag"}));
}

}  // namespace
}  // namespace ostrel
