// The UI process's application object: the child-process flags and the
// cookie schemes. It plays no part in the web process.
#include <gtest/gtest.h>

#include "app/ui_app.h"
#include "tests/fakes/fake_script.h"

namespace ostrel {
namespace {

TEST(UiAppTest, ChildProcessFlagsAndCookieSchemes) {
  fakes::FakeCookieStore cookies;
  UiApp app(cookies);
  EXPECT_EQ(app.GetBrowserProcessHandler(), &app);
  EXPECT_EQ(app.GetRenderProcessHandler(), nullptr);
  CommandLine child;
  const char* argv[] = {"child", "--type=renderer"};
  child.InitFromArgv(2, argv);
  app.OnBeforeChildProcessLaunch(child);
  EXPECT_EQ(child.GetArgv(),
            (std::vector<std::string>{"child", "--type=renderer", "--enable-experimental-webkit-features",
                                      "--disable-fixed-position-compositing", "--force-compositing-mode"}));
  app.OnContextInitialized();
  EXPECT_EQ(cookies.calls, (std::vector<std::vector<std::string>>{{"http", "https"}}));
}

}  // namespace
}  // namespace ostrel
