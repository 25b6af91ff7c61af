// The dispatcher as the shell composes it: every service the shell hands
// to LinkNativeFunctions is there, so every row of the table is linked, and
// each answers a call exactly once. A row that no Link reaches, or a Link
// whose name the table lacks, fails here.
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "client/client_handler.h"
#include "client/shell_state.h"
#include "dispatcher/function_links.h"
#include "dispatcher/native_function_dispatcher.h"
#include "dispatcher/native_function_table.h"
#include "local/node_host.h"
#include "local/preview_web_server.h"
#include "platform/gtk/glib_main_loop.h"
#include "platform/linux/key_file_usage_preferences.h"
#include "services/live_browser.h"
#include "services/native_menus.h"
#include "tests/fakes/fake_applications.h"
#include "tests/fakes/fake_desktop_services.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_menus.h"
#include "tests/fakes/fake_system_log.h"
#include "tests/fakes/fake_windows.h"
#include "tests/support/temp_dir.h"

namespace ostrel {
namespace {

class FunctionLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.Startup().trustedDocuments = {"file:///fake/"};
    client->OnAfterCreated(browser);
    LinkNativeFunctions(dispatcher, {state, &desktop, &menus, ShowMainWindow, &servers, &node, &liveBrowser,
                                     &usage, [] {}});
  }

  ShellState state;
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<fakes::FakeHostedBrowser> browser = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  GlibMainLoop loop;
  PreviewWebServer servers{loop, [](const std::string&) { return false; }};
  fakes::FakeMainLoop nodeLoop;
  fakes::RecordingSystemLog log;
  NodeHost node{nodeLoop, log, NodeLaunch{"/nonexistent", {}}};
  fakes::FakeDesktopServices desktop;
  fakes::FakeMenuFactory menuFactory;
  NativeMenus menus{menuFactory, state.Menus(), [] { return nullptr; }};
  fakes::FakeApplications applications;
  LiveBrowser liveBrowser{applications};
  ostrel_test::TempDir scratch;
  KeyFileUsagePreferences preferences{scratch / "machine.conf", scratch / "user.conf"};
  UsageLogger usage{preferences, scratch / "Ostrel.app/Contents/MacOS/ostrel"};
  NativeFunctionDispatcher dispatcher;
};

TEST_F(FunctionLinksTest, EveryRowIsLinked) {
  ASSERT_FALSE(NativeFunctionTable().empty());
  for (const NativeFunctionSignature& row : NativeFunctionTable()) EXPECT_TRUE(dispatcher.IsLinked(row.name)) << row.name;
}

// Each row gets a call whose arguments it must refuse (one entry more than
// its count, or nothing where it wants a value): it answers InvalidParams
// once. A row that takes any count runs and answers once.
TEST_F(FunctionLinksTest, EveryRowAnswersOnce) {
  for (const NativeFunctionSignature& row : NativeFunctionTable()) {
    auto message = ProcessMessage::Create(row.name);
    ListValue& arguments = message->GetArgumentList();
    arguments.SetInt(0, 7);
    const std::size_t size = row.entries >= 0 ? static_cast<std::size_t>(row.entries) + 1 : 1;
    for (std::size_t i = 1; i < size; ++i) arguments.SetNull(i);
    browser->sent.clear();
    EXPECT_TRUE(dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message)) << row.name;
    int answers = 0;
    for (const auto& sent : browser->sent) {
      if (sent->GetName() != "invokeCallback") continue;
      ++answers;
      EXPECT_EQ(sent->GetArgumentList().GetInt(0), 7) << row.name;
      if (row.entries >= 0) {
        EXPECT_EQ(sent->GetArgumentList().GetInt(1), static_cast<int>(BridgeError::InvalidParams)) << row.name;
      }
    }
    EXPECT_EQ(answers, 1) << row.name;
  }
}

TEST_F(FunctionLinksTest, LinkRefusesANameTheTableLacks) {
  for (const char* name : {"ReadFiles", "readFile", ""}) {
    EXPECT_FALSE(dispatcher.Link(name, [](NativeCall&) { return BridgeError::None; })) << name;
    EXPECT_FALSE(dispatcher.IsLinked(name)) << name;
  }
  EXPECT_TRUE(dispatcher.Link("ReadFile", [](NativeCall&) { return BridgeError::None; }));
}

}  // namespace
}  // namespace ostrel
