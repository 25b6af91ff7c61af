// Failed loads in a real WebKit view with the real client: the main frame
// and a sub-frame pointed at a closed local port show the error page with the
// URL and the engine's error number, and the main frame keeps the failed URL
// as its address; a load that a newer load replaces shows no error page over
// the newer one. Exits 0 when every check passed.
#include <arpa/inet.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/ui_app.h"
#include "client/client_handler.h"
#include "client/shell_state.h"
#include "common/startup_values.h"
#include "platform/gtk/cookie_store.h"
#include "platform/gtk/gtk_application.h"
#include "platform/gtk/gtk_browser_factory.h"
#include "platform/gtk/gtk_window.h"
#include "platform/gtk/webkit_browser.h"
#include "platform/gtk/webkit_engine.h"
#include "platform/linux/key_file_defaults.h"
#include "platform/linux/linux_environment.h"

namespace {

using namespace ostrel;

int failures = 0;

// The detail, mostly the text found in the page, is printed only on failure.
void Check(const std::string& name, bool ok, const std::string& detail) {
  std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", name.c_str(), ok ? "" : ": ", ok ? "" : detail.c_str());
  if (!ok) ++failures;
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The braces zero the port as well, and binding to port 0 lets the system choose a free one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // Reads back the port the system chose. The socket never listened, so after close a connection
  // to it is refused.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  // The port is stored in network byte order. Without the conversion 40000 (0x9C40) would read as
  // 16540 (0x409C) on a little-endian machine.
  return ntohs(address.sin_port);
}

// Evaluates `script` in the view every 200 ms until `done` accepts its text
// or 20 s have passed; then calls `then` with the last text.
struct Poll {
  WebKitWebView* view;
  std::string script;
  std::function<bool(const std::string&)> done;
  std::function<void(const std::string&)> then;
  // 100 attempts with 200 ms between them give the 20 s; the time the evaluations take comes on
  // top.
  int attempts = 100;
};

// Takes ownership of `poll`, which must come from new. The next evaluation is scheduled only after
// the last one has answered, so two never overlap, and the object is deleted after `then` has run.
void RunPoll(Poll* poll) {
  webkit_web_view_evaluate_javascript(
      poll->view, poll->script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        auto* poll = static_cast<Poll*>(data);
        std::string text;
        // A failed evaluation returns null and leaves the text empty, which counts as one more
        // attempt.
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr)) {
          gchar* s = jsc_value_to_string(value);
          text = s != nullptr ? s : "";
          g_free(s);
          g_object_unref(value);
        }
        // `then` also runs when the attempts are used up, so it has to check the text itself and
        // cannot take success for granted.
        if (poll->done(text) || --poll->attempts <= 0) {
          poll->then(text);
          delete poll;
          return;
        }
        g_timeout_add(200, [](gpointer p) {
          RunPoll(static_cast<Poll*>(p));
          return G_SOURCE_REMOVE;
        }, poll);
      },
      poll);
}

// Finds the message anywhere in the text, which is enough to stop polling; the callbacks then
// check the URL and the number.
bool ShowsError(const std::string& text) { return text.find("Failed to load URL") != std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
  LinuxEnvironment environment(std::string(OSTREL_BUNDLE_DIR) + "/Contents/MacOS/ostrel");
  GtkApplicationObject application;
  application.Create(argc, argv);
  WebKitEngine engine(environment.BundlePath() + "/Contents/Frameworks", environment.ExecutablePath());
  EngineSettings settings;
  StartupState startup;
  WebKitCookieStore cookies;
  engine.Initialize(argc, argv, settings, std::make_shared<UiApp>(cookies));

  KeyFileDefaults defaults(KeyFileDefaults::DefaultPath("load-error-harness"), {});
  GtkWindowSystem windows(defaults);
  std::shared_ptr<Window> window = windows.CreateMainWindow(Rect{0, 0, 800, 600});
  ShellState state;
  // The test pages are the harness's own documents.
  state.Startup().trustedDocuments = {std::string("file://") + OSTREL_E2E_PAGES + "/"};
  auto client = std::make_shared<ClientHandler>(windows, state);
  WindowInfo windowInfo;
  windowInfo.parentView = window->ContentView();
  BrowserSettings browserSettings;
  browserSettings.webSecurityDisabled = true;
  GtkBrowserFactory factory(engine);

  const int port = ClosedPort();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  // The & puts escaping to the test: the error page must show the URL unchanged.
  const std::string mainUrl = base + "/main?a=1&b=2";
  auto browser = std::static_pointer_cast<WebKitBrowser>(
      factory.CreateBrowserSync(windowInfo, client, mainUrl, browserSettings));
  window->MakeKeyAndOrderFront();
  WebKitWebView* view = browser->View();

  const std::string subUrl = base + "/sub";
  const std::string subPage =
      environment.FileUrlFromPath(OSTREL_E2E_PAGES "/subframe_error.html") + "?src=" + subUrl;
  // A port that accepts connections and never answers: a load there waits
  // until a newer load replaces it.
  const int hanging = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in hangingAddress{};
  hangingAddress.sin_family = AF_INET;
  hangingAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t hangingSize = sizeof hangingAddress;
  bind(hanging, reinterpret_cast<sockaddr*>(&hangingAddress), sizeof hangingAddress);
  // The kernel completes connections for a listening socket even though accept is never called, so
  // the request is sent and no answer comes.
  listen(hanging, 8);
  getsockname(hanging, reinterpret_cast<sockaddr*>(&hangingAddress), &hangingSize);
  const std::string hangingUrl = "http://127.0.0.1:" + std::to_string(ntohs(hangingAddress.sin_port)) + "/slow";
  // With about:blank as its source the sub-frame has no failing address to load.
  const std::string newerPage = environment.FileUrlFromPath(OSTREL_E2E_PAGES "/subframe_error.html") + "?src=about:blank";
  // The title tells which page is showing and the body text whether it is an error page; the |
  // separates them.
  const std::string newerState = "document.title + '|' + (document.body ? document.body.textContent : '')";

  // The steps are written in reverse, since each one names the step after it. They run as
  // checkMainFrame, checkSubFrame, startReplacing, checkReplaced. They capture main's locals by
  // reference, which works because main stays in RunMessageLoop until the last step quits it.
  auto checkReplaced = [&](const std::string& text) {
    Check("a load replaced by a newer one shows no error page", text.find("Failed to load URL") == std::string::npos,
          text);
    // rfind with position 0 can only match at the start, so this tests for a prefix.
    Check("and the newer page stays", text.rfind("E2E sub-frame error|", 0) == 0, text);
    engine.QuitMessageLoop();
  };
  auto startReplacing = [&]() {
    browser->LoadURL(hangingUrl);
    // The second of waiting lets the first load get under way, so that there is something to
    // replace. GLib takes a plain function and a pointer, so the capturing lambda travels as a
    // std::function on the heap.
    g_timeout_add(1000, [](gpointer data) {
      (*static_cast<std::function<void()>*>(data))();
      return G_SOURCE_REMOVE;
    }, new std::function<void()>([&] {
      browser->LoadURL(newerPage);
      // Waits for the newer page's title. If it never comes, the run still goes on to
      // checkReplaced, which then fails.
      RunPoll(new Poll{view, newerState,
                       [](const std::string& text) { return text.rfind("E2E sub-frame error|", 0) == 0; },
                       [&](const std::string&) {
                         // Give a late error page the time to appear.
                         g_timeout_add(1500, [](gpointer data) {
                           (*static_cast<std::function<void()>*>(data))();
                           return G_SOURCE_REMOVE;
                         }, new std::function<void()>([&] {
                           // Any text is accepted, so the page is read once, after the pause.
                           RunPoll(new Poll{view, newerState, [](const std::string&) { return true; }, checkReplaced});
                         }));
                       }});
    }));
  };
  auto checkSubFrame = [&](const std::string& text) {
    const std::string expected = "Failed to load URL " + subUrl + " with error ";
    Check("a sub-frame shows the error page with its URL", text.rfind(expected, 0) == 0, text);
    Check("the sub-frame's page ends with the engine's number", text.find("(-102).") != std::string::npos, text);
    startReplacing();
  };
  auto checkMainFrame = [&](const std::string& text) {
    const std::string expected = "Failed to load URL " + mainUrl + " with error ";
    Check("the main frame shows the error page with its URL", text.rfind(expected, 0) == 0, text);
    // The size is tested first because size() - 7 would wrap round for a shorter text.
    Check("the page ends with the engine's number for a refused connection",
          text.size() > 7 && text.compare(text.size() - 7, 7, "(-102).") == 0, text);
    // Read before the next LoadURL, which would change the address. The result may be null.
    const gchar* uri = webkit_web_view_get_uri(view);
    Check("the main frame keeps the failed URL as its address", uri != nullptr && mainUrl == uri,
          uri != nullptr ? uri : "(none)");
    browser->LoadURL(subPage);
    // The script returns an empty string while the frame or its body is missing, or when the page
    // may not read the frame's document, so polling goes on.
    RunPoll(new Poll{view,
                     "(function () { var f = document.querySelector('iframe'); var d = f && f.contentDocument;"
                     " return d && d.body ? d.body.textContent : ''; })()",
                     ShowsError, checkSubFrame});
  };
  // Only starts the first evaluation; its result is delivered once the loop below runs.
  RunPoll(new Poll{view, "document.body ? document.body.textContent : ''", ShowsError, checkMainFrame});
  engine.RunMessageLoop();
  // Kept open until here, because closing it earlier would end the waiting load with an error.
  close(hanging);
  std::printf("%s\n", failures == 0 ? "all passed" : "some failed");
  return failures == 0 ? 0 : 1;
}
