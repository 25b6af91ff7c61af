// UsageLogger against the recording frameworks: when tracking starts, what
// the frameworks are given, and what the page's usage calls do in each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "usage/frameworks_directory.h"
#include "usage/usage_logger.h"
#include "usage_test_support.h"

namespace ostrel {
namespace {

using testing::UsageScratch;
using Names = std::vector<std::string>;
// The calls a successful Initialize records, in the order it makes them. TelvexGetLogHandle is not
// among them, because Initialize only looks that entry point up.
const Names kStartCalls = {"TelvexSetProductDisplayName", "TelvexEnableCrashDetection", "TelvexInitialize"};

// Leaves the edition tag and the frameworks folder unset, so Initialize has to fill both: the tag
// from the first name, "Zell", and the folder from the executable's path.
UsageProduct Shell() {
  UsageProduct product;
  product.productName = "Zell";
  product.secondProductName = "Ostrel";
  product.version = "0.1.0";
  product.secondVersion = "0.1.0";
  product.locale = "en_US";
  return product;
}

// Uses the same "%#lx" conversion as the record's 'p' arguments, so a handle formatted here
// compares equal to the recorded text.
std::string Hex(std::uintptr_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%#lx", static_cast<unsigned long>(value));
  return text;
}

// scratch must be declared before logger, because members are built in declaration order and
// logger's initializer reads scratch.
class UsageLoggerTest : public ::testing::Test {
 protected:
  UsageScratch scratch;
  UsageLogger logger{scratch.preferences, scratch.ExecutablePath()};
};

// "/MacOS/A" is the shortest path here that still gives a folder: cutting "/A" and then "/MacOS"
// leaves an empty path, and "/Frameworks" is added. "/A" is empty after one cut, so the second
// finds no slash and the answer is nothing.
TEST(FrameworksDirectoryTest, ComesFromTheExecutablesBundle) {
  struct Case {
    std::string executable;
    std::optional<std::string> frameworks;
  } cases[] = {
      {"/A.app/Contents/MacOS/A", "/A.app/Contents/Frameworks"},
      {"/opt/Ostrel.app/Contents/MacOS/ostrel", "/opt/Ostrel.app/Contents/Frameworks"},
      {"/MacOS/A", "/Frameworks"},
      {"/A", std::nullopt},
      {"A", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameworksDirectoryFromExecutable(c.executable), c.frameworks) << c.executable;
  EXPECT_EQ(WithoutTrailingSlashes("/x/Frameworks///"), "/x/Frameworks");
  EXPECT_EQ(WithoutTrailingSlashes("/x/Frameworks"), "/x/Frameworks");
  EXPECT_EQ(WithoutTrailingSlashes("/"), "/");
}

TEST_F(UsageLoggerTest, StartsTheFrameworkWithEveryValueInOrder) {
  EXPECT_EQ(logger.Initialize(Shell()), kUsageStarted);
  const auto calls = scratch.Calls();
  ASSERT_EQ(scratch.CallNames(), kStartCalls);
  // With displayNames empty, Initialize passes a null array, which the framework records as "(no
  // names)".
  EXPECT_EQ(calls[0], (Names{"TelvexSetProductDisplayName", "5", "(no names)"}));
  EXPECT_EQ(calls[1], (Names{"TelvexEnableCrashDetection", "0"}));
  // Field 0 is the name and fields 1 to 9 are the arguments, so the folder is at index 8 and the
  // edition tag comes last.
  EXPECT_EQ(calls[2], (Names{"TelvexInitialize", "Zell", "Ostrel", "0.1.0", "0.1.0", "en_US", "0", "0",
                             scratch.BundleFrameworks(), "Zell"}));
  EXPECT_EQ(logger.FrameworksDirectory(), scratch.BundleFrameworks());
  EXPECT_EQ(logger.EditionTag(), "Zell");
}

// Only the first display name shows up in the record, since the recording framework writes
// names[0] alone.
TEST_F(UsageLoggerTest, PassesTheGivenValuesAndDisplayNames) {
  UsageProduct product = Shell();
  product.startMode = 2;
  product.further = 7;
  product.editionTag = "Studio";
  // The extra slashes must be gone from the folder the framework receives.
  product.frameworksDirectory = scratch.BundleFrameworks() + "///";
  logger.displayNames = {"Zell Ostrel", "Ostrel"};
  EXPECT_EQ(logger.Initialize(product), kUsageStarted);
  const auto calls = scratch.Calls();
  ASSERT_EQ(scratch.CallNames(), kStartCalls);
  EXPECT_EQ(calls[0], (Names{"TelvexSetProductDisplayName", "5", "Zell Ostrel"}));
  EXPECT_EQ(calls[2], (Names{"TelvexInitialize", "Zell", "Ostrel", "0.1.0", "0.1.0", "en_US", "2", "7",
                             scratch.BundleFrameworks(), "Studio"}));
}

TEST_F(UsageLoggerTest, TheLegacyEditionTagBecomesItsSuccessor) {
  UsageProduct product = Shell();
  product.editionTag = kLegacyEditionTag;
  logger.Initialize(product);
  EXPECT_EQ(logger.EditionTag(), kSuccessorEditionTag);
  // The last field of the last call is the edition tag given to TelvexInitialize, so the framework
  // sees the replaced tag too.
  EXPECT_EQ(scratch.Calls().back().back(), kSuccessorEditionTag);
}

// Each case stops Initialize at a different return. In the last one neither the given folder nor
// Other.app exists, so both attempts to open the library fail.
TEST_F(UsageLoggerTest, FailuresAnswerTheirStatusAndStartNothing) {
  const std::string empty = scratch.root + "/empty";
  struct Case {
    std::string name;
    UsageProduct product;
    std::string executable;
    int status;
  } cases[] = {
      {"no first name", [] { auto p = Shell(); p.productName.reset(); return p; }(), scratch.ExecutablePath(),
       kUsageNoProductName},
      {"no second name", [] { auto p = Shell(); p.secondProductName.reset(); return p; }(),
       scratch.ExecutablePath(), kUsageNoSecondProductName},
      {"no executable", Shell(), "", kUsageNoFrameworksDirectory},
      {"no framework anywhere", [&] { auto p = Shell(); p.frameworksDirectory = empty; return p; }(),
       scratch.root + "/Other.app/Contents/MacOS/other", kUsageFrameworkMissing},
  };
  for (const Case& c : cases) {
    UsageLogger fresh(scratch.preferences, c.executable);
    EXPECT_EQ(fresh.Initialize(c.product), c.status) << c.name;
    EXPECT_EQ(fresh.LogHandle(), 0u) << c.name;
    // With no entry points resolved the handle is 0, so LogEvent returns before it looks for
    // Trelis, and Terminate finds no function to call.
    fresh.LogEvent("a", "b", "c");
    fresh.Terminate();
  }
  EXPECT_EQ(scratch.CallNames(), Names{});
}

// The fallback also replaces the stored folder, so the framework and later Trelis lookups get the
// bundle's folder and not the one the caller gave.
TEST_F(UsageLoggerTest, AGivenFolderWithoutTheFrameworkFallsBackToTheBundle) {
  UsageProduct product = Shell();
  product.frameworksDirectory = scratch.root + "/nowhere/";
  EXPECT_EQ(logger.Initialize(product), kUsageStarted);
  EXPECT_EQ(logger.FrameworksDirectory(), scratch.BundleFrameworks());
  EXPECT_EQ(scratch.Calls().back()[8], scratch.BundleFrameworks());
}

// The "without-dialog" library opens but lacks one of the six required functions. Initialize gives
// up before calling any of them, yet the pointers it did resolve stay set, so LogHandle answers
// and LogEvent goes on to the Trelis linked in the same folder.
TEST_F(UsageLoggerTest, AMissingEntryPointFailsButTheHandleIsStillAsked) {
  UsageProduct product = Shell();
  product.frameworksDirectory = scratch.MakeFrameworks("partial", testing::VariantTelvex("without-dialog"));
  EXPECT_EQ(logger.Initialize(product), kUsageFrameworkMissing);
  EXPECT_EQ(scratch.CallNames(), Names{});
  const std::uintptr_t handle = logger.LogHandle();
  EXPECT_NE(handle, 0u);
  logger.LogEvent("cat", "sub", "event");
  EXPECT_EQ(scratch.Calls().back(), (Names{"UTLogEvent", Hex(handle), "cat", "sub", "event", "0", "0"}));
}

// The framework records the call before it answers non-zero, so the refused call itself is in the
// record while crash detection and TelvexInitialize are not.
TEST_F(UsageLoggerTest, ARefusedDisplayNameStopsTheStart) {
  UsageProduct product = Shell();
  product.frameworksDirectory = scratch.MakeFrameworks("refusing", testing::VariantTelvex("display-name-fails"));
  EXPECT_EQ(logger.Initialize(product), kUsageDisplayNameFailed);
  EXPECT_EQ(scratch.CallNames(), Names{"TelvexSetProductDisplayName"});
}

// Only a value that reads as 0 turns tracking off: "0.0" does, while "-1" is non-zero and "no" is
// not a number and counts as absent. Initialize answers kUsageStarted in both outcomes, so the
// record has to tell them apart.
TEST_F(UsageLoggerTest, TheMachineSwitchDecidesBeforeAnythingIsLoaded) {
  struct Case {
    std::optional<std::string> enabled;
    bool starts;
  } cases[] = {{"0", false}, {"0.0", false}, {std::nullopt, true}, {"1", true}, {"-1", true}, {"no", true}};
  for (const Case& c : cases) {
    // Each case needs its own scratch: the record is appended to, and the absent case must find no
    // machine file left by an earlier one.
    UsageScratch own;
    if (c.enabled) own.SetEnabled(*c.enabled);
    UsageLogger fresh(own.preferences, own.ExecutablePath());
    EXPECT_EQ(fresh.Initialize(Shell()), kUsageStarted);
    // Must come before the LogHandle check below, because asking for the handle records a
    // TelvexGetLogHandle call and the list would no longer equal kStartCalls.
    EXPECT_EQ(own.CallNames() == kStartCalls, c.starts) << c.enabled.value_or("absent");
    EXPECT_EQ(fresh.LogHandle() != 0, c.starts) << c.enabled.value_or("absent");
  }
}

// The machine switch stops Initialize before Telvex is opened, so the handle stays 0 and the
// logging calls return early. GetOptIn needs only the stored choice and the start mode.
TEST_F(UsageLoggerTest, DisabledTrackingLogsNothingAndStillAnswersTheChoice) {
  scratch.SetEnabled("0");
  for (const auto& [optIn, expected] : {std::pair{"0", false}, {"1", true}}) {
    scratch.SetOptIn("Zell", optIn);
    UsageLogger fresh(scratch.preferences, scratch.ExecutablePath());
    fresh.Initialize(Shell());
    // Trelis hands out ids from 1 upwards, so a group still at -7 shows that nothing wrote to it.
    int group = -7;
    EXPECT_EQ(fresh.LogEvent("a", "b", "c"), 0);
    EXPECT_EQ(fresh.NewDataGroup("a", "b", "c", group), 0);
    EXPECT_EQ(group, -7);
    EXPECT_EQ(fresh.AddToGroup(1, "k", "v"), 0);
    EXPECT_EQ(fresh.GetOptIn(), expected) << optIn;
    fresh.Terminate();
  }
  EXPECT_EQ(scratch.CallNames(), Names{});
}

// An absent choice reads as -1 and "2" as 2; neither equals 1, so Initialize returns kUsageStarted
// without opening the framework.
TEST_F(UsageLoggerTest, StartModeOneStartsOnlyForUsersWhoOptedIn) {
  for (const auto& [optIn, starts] :
       {std::pair<std::optional<std::string>, bool>{std::nullopt, false}, {"0", false}, {"2", false}, {"1", true}}) {
    UsageScratch own;
    if (optIn) own.SetOptIn("Zell", *optIn);
    UsageLogger fresh(own.preferences, own.ExecutablePath());
    UsageProduct product = Shell();
    product.startMode = 1;
    EXPECT_EQ(fresh.Initialize(product), kUsageStarted);
    EXPECT_EQ(own.CallNames() == kStartCalls, starts) << optIn.value_or("absent");
  }
}

// At start mode 0 everything except a stored 0 counts as in, so an absent choice and the
// unreadable "zero" both answer true. At modes 1 and 2 only a stored 1 does.
TEST_F(UsageLoggerTest, TheOptInAnswerFollowsTheStartMode) {
  // start mode (nullopt: before Initialize), stored choice, answer
  struct Case {
    std::optional<int> startMode;
    std::optional<std::string> optIn;
    bool answer;
  } cases[] = {
      {0, std::nullopt, true}, {0, "0", false}, {0, "2", true}, {0, "1", true}, {0, "zero", true},
      {2, std::nullopt, false}, {2, "0", false}, {2, "2", false}, {2, "1", true},
      {1, "1", true}, {1, "2", false},
  };
  for (const Case& c : cases) {
    UsageScratch own;
    own.SetEnabled("0");  // the answer does not depend on the framework
    if (c.optIn) own.SetOptIn("Zell", *c.optIn);
    UsageLogger fresh(own.preferences, own.ExecutablePath());
    UsageProduct product = Shell();
    product.startMode = *c.startMode;
    // Initialize stores the edition tag and start mode before it checks the machine switch, so
    // GetOptIn has both even though tracking is off.
    fresh.Initialize(product);
    EXPECT_EQ(fresh.GetOptIn(), c.answer) << *c.startMode << " " << c.optIn.value_or("absent");
    EXPECT_EQ(fresh.StartMode(), *c.startMode);
  }
}

TEST_F(UsageLoggerTest, BeforeInitializeOnlyAnExactOneCountsAsIn) {
  // No edition tag is known yet, so no stored choice can be found: the
  // answer is "out" whatever the product's dictionary holds.
  for (const char* optIn : {"1", "0", "2"}) {
    scratch.SetOptIn("Zell", optIn);
    // The start mode before Initialize. Being non-zero, it puts GetOptIn under the rule that
    // accepts only a stored 1.
    EXPECT_EQ(logger.StartMode(), 2147483647);
    EXPECT_EQ(logger.ReadOptInPreference(), -1);
    EXPECT_FALSE(logger.GetOptIn()) << optIn;
  }
  // The same dictionary once the tag is known, at the same start mode rule.
  scratch.SetOptIn("Zell", "1");
  UsageProduct product = Shell();
  // Repeats the initial start mode, so the edition tag is the only thing that changes the answer.
  product.startMode = 2147483647;
  logger.Initialize(product);
  EXPECT_TRUE(logger.GetOptIn());
}

TEST_F(UsageLoggerTest, LoggingReachesTrelisWithTheHandle) {
  ASSERT_EQ(logger.Initialize(Shell()), kUsageStarted);
  const std::string handle = Hex(logger.LogHandle());
  int group = 0;
  logger.LogEvent("file", "open", "html");
  logger.NewDataGroup("export", "site", "begin", group);
  logger.AddToGroup(group, "pages", "3");
  logger.SetOptIn(false);
  logger.SetOptIn(true);
  auto calls = scratch.Calls();
  // Each LogHandle call, including those inside the logging methods, adds a TelvexGetLogHandle
  // line. Dropping the Telvex calls leaves just what reached Trelis.
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const Names& call) { return call[0].rfind("Telvex", 0) == 0; }),
              calls.end());
  // The id counter lives in the loaded library and is shared by all tests in the process, so the
  // exact number depends on what ran before.
  ASSERT_NE(group, 0);
  const std::string id = std::to_string(group);
  EXPECT_EQ(calls, (std::vector<Names>{{"UTLogEvent", handle, "file", "open", "html", "0", "0"},
                                       {"UTNewDataGroup", handle, "export", "site", "begin", id, "0", "0"},
                                       {"UTAddToGroup", handle, id, "pages", "3"},
                                       {"UTSetOptIn", "0"},
                                       {"UTSetOptIn", "1"}}));
}

// Covers the three states: before Initialize there is no function to call, the first Terminate
// after it calls the framework, and the second finds the pointer already cleared.
TEST_F(UsageLoggerTest, TerminateReachesTheFrameworkOnce) {
  logger.Terminate();
  EXPECT_EQ(scratch.CallNames(), Names{});
  logger.Initialize(Shell());
  logger.Terminate();
  logger.Terminate();
  Names expected = kStartCalls;
  expected.push_back("TelvexTerminate");
  EXPECT_EQ(scratch.CallNames(), expected);
}

// SetOptIn needs no handle, so it works without Initialize, and the single recorded call shows
// that Telvex was not asked for anything.
TEST_F(UsageLoggerTest, TheChoiceCanBeGivenBeforeTrackingStarts) {
  // Trelis is found in the bundle beside the executable.
  logger.SetOptIn(true);
  EXPECT_EQ(scratch.Calls(), (std::vector<Names>{{"UTSetOptIn", "1"}}));
}

}  // namespace
}  // namespace ostrel
