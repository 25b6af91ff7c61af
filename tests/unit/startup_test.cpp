// The start-up sequence, the engine settings from the switches and the
// choice of the start page, against the layer's test doubles.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/command_line_settings.h"
#include "app/start_url.h"
#include "app/startup_sequence.h"
#include "common/startup_values.h"
#include "platform/desktop/keyboard.h"
#include "tests/fakes/fake_desktop.h"

namespace ostrel {
namespace {

using fakes::FakeApplication;
using fakes::FakeDefaults;
using fakes::FakeEngine;
using fakes::FakeEnvironment;
using fakes::FakeKeyboard;

constexpr char kIndex[] = "/opt/Ostrel.app/Contents/www/ostrel/index.html";
constexpr char kTests[] = "/opt/Ostrel.app/Contents/www/ostrel/test/index.html";

// Runs the whole start-up against fakes that share one journal, so a single comparison checks
// calls made on different objects and their order. Members are built in the order declared: the
// journal comes before the fakes that write to it, and platform comes last because it ties the
// others together. The callbacks hold `this`, so a copied Harness would still write to the first
// one's journal.
struct Harness {
  std::vector<std::string> journal;
  FakeEnvironment environment;
  FakeDefaults defaults;
  FakeKeyboard keyboard;
  FakeApplication application{journal};
  FakeEngine engine{journal};
  StartupState startup;
  MainPlatform platform{environment, defaults, keyboard, application, engine, startup};

  Harness() {
    // Both pages exist unless a test says otherwise. A test that needs a missing page changes this
    // list before Run, since the choice is made during the run.
    environment.existingFiles = {kIndex, kTests};
    platform.createUiApp = [this] {
      journal.push_back("uiapp");
      return std::make_shared<App>();
    };
    // The start URL is read when the callback runs, not when it is set. The entry therefore also
    // proves that the page was chosen and stored before the app was created; with no page it would
    // read "createApp:" alone.
    platform.createApp = [this] { journal.push_back("createApp:" + startup.startUrl.value_or("")); };
  }

  // Puts the program name in front as argv[0], so callers pass switches only. No null pointer
  // follows the last argument, so RunMain has to go by the count. The cast merely fits the
  // parameter type: the strings are literals and must not be written to.
  int Run(std::vector<const char*> args) {
    args.insert(args.begin(), "ostrel");
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    return RunMain(static_cast<int>(argv.size()), argv.data(), platform);
  }
};

TEST(StartupSequenceTest, BrowserProcessRunsTheStepsInOrder) {
  Harness h;
  EXPECT_EQ(h.Run({}), 0);
  // The whole journal is compared, so an extra, missing or moved step fails the test. The engine's
  // process check comes before the application is created, and the loop starts only after the app
  // exists.
  EXPECT_EQ(h.journal, (std::vector<std::string>{"uiapp", "engine.execute", "application.create",
                                                 "engine.initialize", "application.finishLaunching",
                                                 "createApp:file://" + std::string(kIndex), "engine.loop",
                                                 "terminate"}));
  EXPECT_EQ(h.defaults.values.at("NSDisabledCharacterPaletteMenuItem"), "true");
  EXPECT_TRUE(h.startup.terminationApproved);
  EXPECT_EQ(h.startup.startupWorkingDirectory, "/work");
  EXPECT_NE(h.engine.appGiven, nullptr);
}

// A result of 3 from the engine's process check ends the run at once with that exit code. The
// journal stops after "engine.execute", although --run-tests was given.
TEST(StartupSequenceTest, SubProcessReturnsItsExitCodeAndSetsNothingElseUp) {
  Harness h;
  h.engine.executeProcessResult = 3;
  h.environment.now = 55.0;
  EXPECT_EQ(h.Run({"--run-tests"}), 3);
  EXPECT_EQ(h.journal, (std::vector<std::string>{"uiapp", "engine.execute"}));
  // The timestamp is the one value here that is recorded before the process check. The command
  // line and the working directory are stored later, so a sub-process leaves them at their initial
  // values even though the fake environment could supply a directory.
  EXPECT_EQ(h.startup.processCommandLine, nullptr);
  EXPECT_EQ(h.startup.startupWorkingDirectory, "");
  EXPECT_EQ(h.startup.startupTimestamp, 55.0);
}

// With no file to open, the failure shows up only after the engine is initialized. Launching is
// not finished, no app is created and the loop is not entered, yet "terminate" still runs and the
// exit code stays 0.
TEST(StartupSequenceTest, NoStartPageShowsTheFailureAlertThenTerminates) {
  Harness h;
  h.environment.existingFiles.clear();
  EXPECT_EQ(h.Run({}), 0);
  EXPECT_EQ(h.journal, (std::vector<std::string>{"uiapp", "engine.execute", "application.create",
                                                 "engine.initialize", "alert:Zell Ostrel failed to load",
                                                 "terminate"}));
}

TEST(StartupSequenceTest, WorkingDirectoryThatDoesNotFitItsBufferIsNotCaptured) {
  Harness h;
  // One slash and 511 letters make 512 characters, or 513 bytes with the terminating null. The
  // expected result is an empty string, not a path cut to length, which would name another folder.
  h.environment.workingDirectory = "/" + std::string(511, 'w');
  h.Run({});
  EXPECT_EQ(h.startup.startupWorkingDirectory, "");
}

struct CachePathCase {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold only
  // characters GoogleTest accepts there, which rules out spaces.
  const char* label;
  std::vector<const char*> args;
  std::string expected;
  // Empty: the cache goes under `expected`.
  std::string expectedDiskCache;
};

class CachePathTest : public ::testing::TestWithParam<CachePathCase> {};

// The fake engine keeps the settings it was initialized with, so this checks the result of the
// full start-up path and not of one helper.
TEST_P(CachePathTest, ChoosesTheEnginesDataAndCacheFolders) {
  Harness h;
  h.Run(GetParam().args);
  EXPECT_EQ(h.engine.initializedWith.cachePath, GetParam().expected);
  EXPECT_EQ(h.engine.initializedWith.diskCachePath, GetParam().expectedDiskCache);
}

// An empty --cache-path= counts as no switch and gives the two default folders. A given folder
// replaces the data folder and clears the separate cache folder. --run-tests outranks both: even
// with --cache-path=/c the two paths stay empty.
INSTANTIATE_TEST_SUITE_P(
    Switches, CachePathTest,
    ::testing::Values(CachePathCase{"Default", {}, "/home/a/.local/share/Korvo/Ostrel/cef_data", "/home/a/.cache/ostrel"},
                      CachePathCase{"EmptySwitch", {"--cache-path="}, "/home/a/.local/share/Korvo/Ostrel/cef_data",
                                    "/home/a/.cache/ostrel"},
                      CachePathCase{"GivenFolder", {"--cache-path=/c"}, "/c", ""},
                      CachePathCase{"TestRunIgnoresGivenFolder", {"--run-tests", "--cache-path=/c"}, "", ""},
                      CachePathCase{"TestRun", {"--run-tests"}, "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Matching is case-sensitive and has no failure result: "Warning", an empty string and the unknown
// "fatal" all come out as Error.
TEST(CommandLineSettingsTest, LogSeverityIsAnExactMatch) {
  const std::pair<const char*, LogSeverity> cases[] = {
      {"verbose", LogSeverity::Verbose}, {"info", LogSeverity::Info},         {"warning", LogSeverity::Warning},
      {"error", LogSeverity::Error},     {"error-report", LogSeverity::ErrorReport},
      {"disable", LogSeverity::Disable}, {"Warning", LogSeverity::Error},     {"", LogSeverity::Error},
      {"fatal", LogSeverity::Error},
  };
  for (const auto& [text, severity] : cases) EXPECT_EQ(LogSeverityFromSwitch(text), severity) << text;
  // Pins the number itself, so that adding a severity to the enum cannot shift it unnoticed.
  EXPECT_EQ(static_cast<int>(LogSeverity::Disable), 99);
}

// An empty switch gives the default port 9236. Otherwise the whole text must be a number from 1 to
// 65535, and anything else gives 0. "12ab" is refused despite its leading digits, and " 80"
// despite a number that a lenient parser would read after the space.
TEST(CommandLineSettingsTest, RemoteDebuggingPort) {
  const std::pair<const char*, int> cases[] = {{"", 9236},    {"9333", 9333}, {"1", 1},   {"65535", 65535},
                                               {"0", 0},      {"65536", 0},   {"-5", 0},  {"12ab", 0},
                                               {"999999", 0}, {" 80", 0}};
  for (const auto& [text, port] : cases) EXPECT_EQ(RemoteDebuggingPortFromSwitch(text), port) << text;
}

TEST(CommandLineSettingsTest, FillsTheFiveSettingsFromSwitches) {
  CommandLine commandLine;
  const char* argv[] = {"ostrel", "--log-file=/l.txt", "--log-severity=info", "--javascript-flags=--jit"};
  commandLine.InitFromArgv(4, argv);
  EngineSettings settings;
  // Settings are overwritten even when their switch is absent: with no --cache-path the old value
  // becomes empty. The port likewise takes its default of 9236, while the request flag stays
  // false.
  settings.cachePath = "stale";
  ApplyCommandLineSettings(commandLine, settings);
  EXPECT_EQ(settings.cachePath, "");
  EXPECT_EQ(settings.logFile, "/l.txt");
  EXPECT_EQ(settings.logSeverity, LogSeverity::Info);
  EXPECT_EQ(settings.javascriptFlags, "--jit");
  EXPECT_EQ(settings.remoteDebuggingPort, 9236);
  EXPECT_FALSE(settings.remoteDebuggingRequested);
}

// The port alone cannot show whether the server was asked for: 9236 results both without the
// switch and with a bare one. The flag separates the two, and it is set even when the given port
// is 0.
TEST(CommandLineSettingsTest, OnlyAnExplicitSwitchAsksForTheDeveloperToolsServer) {
  const std::pair<std::vector<const char*>, std::pair<int, bool>> cases[] = {
      {{"ostrel"}, {9236, false}},
      {{"ostrel", "--remote-debugging-port"}, {9236, true}},
      {{"ostrel", "--remote-debugging-port=9444"}, {9444, true}},
      {{"ostrel", "--remote-debugging-port=0"}, {0, true}},
  };
  for (const auto& [argv, expected] : cases) {
    CommandLine commandLine;
    commandLine.InitFromArgv(static_cast<int>(argv.size()), argv.data());
    EngineSettings settings;
    ApplyCommandLineSettings(commandLine, settings);
    EXPECT_EQ(settings.remoteDebuggingPort, expected.first) << argv.back();
    EXPECT_EQ(settings.remoteDebuggingRequested, expected.second) << argv.back();
  }
}

// A fresh StartupState has no process command line, and this overload then returns without
// touching the settings. That differs from an empty command line, which would overwrite them.
TEST(CommandLineSettingsTest, DoesNothingWithoutAProcessCommandLine) {
  const StartupState startup;
  EngineSettings settings;
  settings.logFile = "kept";
  ApplyCommandLineSettings(startup, settings);
  EXPECT_EQ(settings.logFile, "kept");
}

// An `expected` of nullopt means that no page can be opened, the case that leads to the failure
// alert. `savedRemains` tells whether the stored page is still in the defaults after the choice.
struct StartUrlCase {
  const char* name;
  std::uint64_t flags;
  bool runTests;
  std::optional<std::string> saved;
  std::vector<std::string> existing;
  std::optional<std::string> expected;
  bool savedRemains;
};

// The rows fix the order of the rules. Option first deletes the saved page, then Shift forces a
// failure, so both together delete and fail. Next come the test page if asked for, the saved page
// and the index. A test run with neither test page nor saved page gives nothing, even though the
// index exists.
TEST(StartUrlTest, ChoosesThePageToOpen) {
  const std::string index = std::string("file://") + kIndex;
  const std::string tests = std::string("file://") + kTests;
  const StartUrlCase cases[] = {
      {"saved page wins", 0, false, "http://saved/", {kIndex}, "http://saved/", true},
      {"index when nothing saved", 0, false, std::nullopt, {kIndex}, index, false},
      {"tests over saved page", 0, true, "http://saved/", {kIndex, kTests}, tests, true},
      {"missing test page keeps saved", 0, true, "http://saved/", {kIndex}, "http://saved/", true},
      {"missing test page, nothing saved", 0, true, std::nullopt, {kIndex}, std::nullopt, false},
      {"nothing at all", 0, false, std::nullopt, {}, std::nullopt, false},
      {"option removes saved page for good", kModifierAlternate, false, "http://saved/", {kIndex}, index, false},
      {"shift fails even with a saved page", kModifierShift, false, "http://saved/", {kIndex}, std::nullopt, true},
      {"option and shift remove then fail", kModifierAlternate | kModifierShift, false, "http://saved/", {kIndex},
       std::nullopt, false},
  };
  for (const StartUrlCase& c : cases) {
    // Each row gets its own defaults, because choosing a page can delete the saved one and would
    // otherwise affect the next row.
    FakeDefaults defaults;
    if (c.saved) defaults.values[kInitialUrlDefault] = *c.saved;
    FakeEnvironment environment;
    environment.existingFiles = c.existing;
    StartUrlInputs inputs;
    inputs.modifierFlags = c.flags;
    inputs.runTests = c.runTests;
    inputs.bundlePath = "/opt/Ostrel.app";
    // The callbacks refer to this row's environment, so the inputs must not outlive it.
    inputs.fileExists = [&](const std::string& p) { return environment.FileExists(p); };
    inputs.fileUrlFromPath = [&](const std::string& p) { return environment.FileUrlFromPath(p); };
    EXPECT_EQ(ChooseStartUrl(defaults, inputs), c.expected) << c.name;
    EXPECT_EQ(defaults.values.count(kInitialUrlDefault) != 0, c.savedRemains) << c.name;
  }
}

TEST(StartupValuesTest, ElapsedMillisecondsRoundHalfAwayFromZero) {
  // Times are in seconds: 0.0025 is 2.5 ms and rounds up to 3, where rounding half to even would
  // give 2. 0.00249 is 2.49 ms and gives 2.
  EXPECT_EQ(RoundedElapsedMilliseconds(0.0025, 0.0), 3);
  EXPECT_EQ(RoundedElapsedMilliseconds(0.00249, 0.0), 2);
  EXPECT_EQ(RoundedElapsedMilliseconds(4.0, 4.0), 0);
}

// For Sub.app inside Main.app/Contents/Frameworks the script path is built from the outer bundle,
// and the nested bundle's own "/own.js" is ignored. For the main bundle the path passed in is
// already the expected one.
TEST(StartupValuesTest, ExtensionScriptOfANestedBundleIsTheMainBundles) {
  EXPECT_EQ(ExtensionSourcePath("/Apps/Main.app/Contents/Frameworks/Sub.app", "/own.js"),
            "/Apps/Main.app/Contents/Resources/appshell_extensions.js");
  EXPECT_EQ(ExtensionSourcePath("/Apps/Main.app", "/Apps/Main.app/Contents/Resources/appshell_extensions.js"),
            "/Apps/Main.app/Contents/Resources/appshell_extensions.js");
}

// The preferred language is the first in the list, or an empty string when there is none. The
// resources path is compared as built, with its "../" left in place.
TEST(StartupValuesTest, AccessorsReadTheEnvironment) {
  FakeEnvironment environment;
  environment.applicationSupport = "/Users/a/Library/Application Support";
  EXPECT_EQ(ApplicationSupportFolder(environment), "/Users/a/Library/Application Support/ZellOstrel");
  environment.languages = {"fr-CA", "en"};
  EXPECT_EQ(PreferredLanguage(environment), "fr-CA");
  environment.languages.clear();
  EXPECT_EQ(PreferredLanguage(environment), "");
  std::string directory;
  EXPECT_TRUE(ResourcesDirectory(environment, directory));
  EXPECT_EQ(directory, "/opt/Ostrel.app/Contents/MacOS/../Resources");
  // Outside a bundle the lookups report failure by their return value and leave the output
  // argument as it was, so a caller has to check the result and not look for an empty string.
  environment.runningFromBundle = false;
  directory = "unchanged";
  EXPECT_FALSE(ResourcesDirectory(environment, directory));
  EXPECT_EQ(directory, "unchanged");
  std::string bytes = "kept";
  EXPECT_FALSE(ReadResourceFile(environment, "resources.archive", bytes));
  EXPECT_EQ(bytes, "kept");
}

}  // namespace
}  // namespace ostrel
