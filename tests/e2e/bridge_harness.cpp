// Drives the bridge through the real engine: a page in a real WebKit view
// makes native calls, and this UI-process client checks what arrives, answers,
// sends page commands and reloads the page. Exits 0 when every check passed.
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_app.h"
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

// The length 9 is needed: a constructor without it would stop at the U+0000. The bytes are 3 for
// a, U+0000 and b, 4 for the emoji and 2 for U+00FF.
const std::string kText("a\0b\xF0\x9F\x98\x80\xC3\xBF", 9);

// Builds the nested list [1, [2, "z"]] for the answer to UtAddToGroup.
ListValue Numbers() {
  ListValue inner;
  inner.SetInt(0, 2);
  inner.SetString(1, "z");
  ListValue outer;
  outer.SetInt(0, 1);
  outer.SetList(1, inner);
  return outer;
}

// Byte i is (i * 7 + 3) mod 256, every value; or mod 128 for ASCII alone.
std::vector<std::uint8_t> Bytes(std::size_t count, bool ascii) {
  std::vector<std::uint8_t> bytes(count);
  // 7 shares no factor with 256 or 128, so the values repeat only after a full round. For i = 37
  // the sum is 262, which gives 6, or with ASCII alone 262 mod 128, also 6.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % (ascii ? 128 : 256));
  return bytes;
}

// The test is a chain driven by the page: each message arrives in OnProcessMessageReceived, is
// checked, and may trigger the next answer, command or reload. Nothing here waits; the run ends
// when Finish stops the main loop.
class HarnessClient : public Client, public LifeSpanHandler {
 public:
  explicit HarnessClient(Engine& engine) : engine_(engine) {}

  LifeSpanHandler* GetLifeSpanHandler() override { return this; }

  bool OnProcessMessageReceived(const BrowserPtr& browser, ProcessId, const ProcessMessagePtr& message) override {
    // Send needs a browser, and it is called only from handlers that run below this line, so
    // browser_ is set before its first use.
    browser_ = browser;
    const std::string& name = message->GetName();
    const ListValue& args = message->GetArgumentList();
    // The first argument of a command answer is the id that Send gave the command, not one from
    // the page's call counter, so it must not advance the count.
    if (name != "executeCommandCallback") CountId(name, args);
    // UtLogEvent has two uses here. With "e2e" as argument 1 it carries a test report, name and
    // detail in arguments 2 and 3; otherwise it is a call under test and goes to OnNativeCall.
    // Both use up an id.
    if (name == "UtLogEvent" && args.GetString(1) == "e2e") {
      OnReport(args.GetString(2), args.GetString(3));
    } else if (name == "executeCommandCallback") {
      OnCommandAnswer(args.GetInt(0), args.GetBool(1));
    } else {
      OnNativeCall(name, args);
    }
    return true;
  }

  void OnBeforeClose(const BrowserPtr&) override { Finish(); }

  void Start() {
    // A page that hangs is recorded as a failure, so the exit code is 1. The timer holds a plain
    // pointer, which stays valid because main keeps the client until the loop has returned.
    g_timeout_add_seconds(60, [](gpointer self) {
      static_cast<HarnessClient*>(self)->Check("finished in time", false, "no end after 60 s");
      static_cast<HarnessClient*>(self)->Finish();
      return G_SOURCE_REMOVE;
    }, this);
  }

  int Failures() const { return failures_; }
  // Set by main before the loop runs; the reload timer in OnReport reads it.
  std::shared_ptr<WebKitBrowser> view;

 private:
  void Check(const std::string& name, bool ok, const std::string& detail = "") {
    std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", name.c_str(), ok ? "" : ": ", ok ? "" : detail.c_str());
    ok ? ++passes_ : ++failures_;
  }

  // The entries become arguments 0, 1, 2 and so on in the order given, so callers must keep to the
  // layout of each message.
  void Send(const std::string& name, std::initializer_list<Value> entries) {
    auto message = ProcessMessage::Create(name);
    for (const Value& entry : entries) message->GetArgumentList().Append(entry);
    browser_->SendProcessMessage(ProcessId::Renderer, message);
  }

  // Ids count up by one per call from 0; a reload may land in a new web
  // process, which counts from 0 again.
  void CountId(const std::string& name, const ListValue& args) {
    const int id = args.GetInt(0);
    // After a reload both the next id and 0 are accepted: with 12 expected, 12 and 0 pass and 13
    // fails.
    const bool ok = args.GetType(0) == ValueType::Int && (id == nextExpectedId_ || (reloaded_ && id == 0));
    // A correct id is printed only when 0 was expected, which keeps the output short; a wrong one
    // is always printed.
    if (nextExpectedId_ == 0 || !ok) Check("call " + name + " carries id " + std::to_string(nextExpectedId_), ok,
                                           "id " + std::to_string(id));
    // Counting goes on from the id received, so one gap gives one failure. If 4 was expected and 6
    // comes, the next call must carry 7.
    nextExpectedId_ = id + 1;
    reloaded_ = false;
  }

  // Each name selects a test case, whatever the call means to the application. A name not listed
  // here has only its id checked.
  void OnNativeCall(const std::string& name, const ListValue& args) {
    const int id = args.GetInt(0);
    if (name == "UtAddToGroup") {
      Check("string with U+0000 and an emoji arrives whole", args.GetString(1) == kText);
      Check("3 arrives as an int", args.GetType(2) == ValueType::Int && args.GetInt(2) == 3);
      Check("3.5 arrives as a double", args.GetType(3) == ValueType::Double && args.GetDouble(3) == 3.5);
      DictionaryValue dictionary;
      dictionary.SetString("k", "v");
      // An answer begins with the id of its call, here followed by 0. The values after them cover
      // a string, a nested list, a double, a bool, a dictionary and bytes in one message.
      Send("invokeCallback", {Value::Int(id), Value::Int(0), Value::String(kText), Value::List(Numbers()),
                              Value::Double(2.5), Value::Bool(true), Value::Dictionary(dictionary),
                              Value::Binary({1, 2})});
    } else if (name == "WriteFile") {
      // The hole must stay as a null entry; if it were left out, "after" would move from index 2
      // to 1.
      Check("an object leaves a hole", args.GetSize() == 4 && args.GetType(1) == ValueType::Null);
      Check("string after the hole", args.GetString(2) == "after");
      const ListValue list = args.GetList(3);
      Check("nested array arrives as lists", list.GetInt(0) == 1 && list.GetList(1).GetBool(0) &&
                                                 list.GetList(1).GetString(1) == "x");
    } else if (name == "UtLogEvent") {
      // 4294967295 is above 2147483647, the largest 32-bit int, so it has to travel as a double.
      Check("4294967295 arrives as a double",
            args.GetType(1) == ValueType::Double && args.GetDouble(1) == 4294967295.0);
      // An int has no negative zero, so only a double can keep the sign. The check looks at the
      // type, not at the sign itself.
      Check("-0 arrives as a double and false as a bool",
            args.GetType(2) == ValueType::Double && args.GetType(3) == ValueType::Bool && !args.GetBool(3));
      // Binaries become strings of one character per byte: short and long
      // ones (the web process makes those another way), every length modulo
      // three, ASCII alone, empty. The page checks every character.
      Send("invokeCallback", {Value::Int(id), Value::Int(0), Value::Binary(Bytes(300, false)),
                              Value::Binary(Bytes(4096, false)), Value::Binary(Bytes(4097, false)),
                              Value::Binary(Bytes(100000, false)), Value::Binary(Bytes(5000, true)),
                              Value::Binary({})});
    } else if (name == "GetNodeState") {
      // The same persisted callback is invoked twice, to show that the first use does not end it.
      Send("invokePersistedCallback", {Value::Int(id), Value::Int(-2), Value::Int(0)});
      Send("invokePersistedCallback", {Value::Int(id), Value::Int(-2), Value::Int(0)});
      // The two answers to one call differ in value, so the page can tell 5000 from 6000.
      Send("invokeCallback", {Value::Int(id), Value::Int(0), Value::Int(5000)});
      Send("invokeCallback", {Value::Int(id), Value::Int(0), Value::Int(6000)});
    } else if (name == "GetHomeDir") {
      // This call gets no answer now. OnReport sends one after the reload and again after the
      // frame was replaced, with the id recorded last.
      staleId_ = id;
    }
  }

  // Some reports are steps that move the test on: ready, after-reload, frame-ready,
  // frame-replaced. The others are results, counted at the end of this method.
  void OnReport(const std::string& name, const std::string& detail) {
    reports_[name] = detail;
    if (name == "ready") {
      Check("page ready", detail == "pass");
      // The entries are name, id and parameters. Ids 5 and 6 must be answered with true and false;
      // a command without an id must get no answer.
      Send("executeCommand", {Value::String("test.handled"), Value::Int(5), Value::Dictionary(Parameters())});
      Send("executeCommand", {Value::String("test.unhandled"), Value::Int(6)});
      Send("executeCommand", {Value::String("test.noanswer")});
      Send("executeCommand", {Value::String("reload")});  // not answered; orders the reload after the others
      g_timeout_add(300, [](gpointer self) {
        auto* client = static_cast<HarnessClient*>(self);
        // Set before the reload starts, so that CountId already accepts 0 when the new page makes
        // its first call.
        client->reloaded_ = true;
        webkit_web_view_reload(client->view->View());
        return G_SOURCE_REMOVE;
      }, this);
      return;
    }
    if (name == "after-reload") {
      Check("page reloaded", detail == "pass");
      Send("invokeCallback", {Value::Int(staleId_), Value::Int(0), Value::String("/home")});
      return;
    }
    if (name == "frame-ready") {
      Send("executeCommand", {Value::String("test.replace-frame")});
      return;
    }
    if (name == "frame-replaced") {
      // The late answer goes out before the finish command, so the page can still report on it
      // before the final checks.
      Send("invokeCallback", {Value::Int(staleId_), Value::Int(0), Value::String("/home")});
      Send("executeCommand", {Value::String("test.finish"), Value::Int(7)});
      return;
    }
    Check(name, detail == "pass", detail);
  }

  static DictionaryValue Parameters() {
    DictionaryValue parameters;
    // The path is /x/it's "q", with a space and both kinds of quote, which would break a script
    // that pasted it in without escaping.
    parameters.SetString("filepath", "/x/it's \"q\"");
    return parameters;
  }

  void OnCommandAnswer(int id, bool handled) {
    answers_[id] = handled;
    // Id 7 belongs to test.finish, the last command sent, so its answer starts the final checks.
    if (id != 7) return;
    // count comes first because operator[] would insert a missing id and so change the size
    // checked below.
    Check("handled command answered true", answers_.count(5) && answers_[5]);
    Check("unhandled command answered false", answers_.count(6) && !answers_[6]);
    // The three answers are those to 5, 6 and 7.
    Check("command without id not answered", answers_.size() == 3);
    // A result that failed was counted when it came in; this loop catches those that never came.
    for (const char* name : {"answer-values", "persisted-callback", "command-params", "command-without-answer",
                             "local-functions", "binary-text", "released-page-callback-dropped",
                             "replaced-frame-callback-dropped"}) {
      Check(std::string("reported ") + name, reports_.count(name) != 0, "no report");
    }
    Finish();
  }

  void Finish() {
    // The final answer, the closing of the view and the timeout can all lead here; only the first
    // prints the totals and stops the loop.
    if (finished_) return;
    finished_ = true;
    std::printf("%d passed, %d failed\n", passes_, failures_);
    engine_.QuitMessageLoop();
  }

  Engine& engine_;
  BrowserPtr browser_;
  int nextExpectedId_ = 0;
  bool reloaded_ = false;
  // Stays -1 until the page calls GetHomeDir.
  int staleId_ = -1;
  int passes_ = 0;
  int failures_ = 0;
  bool finished_ = false;
  std::map<std::string, std::string> reports_;
  std::map<int, bool> answers_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace ostrel;
  LinuxEnvironment environment(std::string(OSTREL_BUNDLE_DIR) + "/Contents/MacOS/ostrel");
  GtkApplicationObject application;
  application.Create(argc, argv);
  WebKitEngine engine(environment.BundlePath() + "/Contents/Frameworks", environment.ExecutablePath());
  EngineSettings settings;
  StartupState startup;
  WebKitCookieStore cookies;
  engine.Initialize(argc, argv, settings, std::make_shared<UiApp>(cookies));
  engine.SetTrustedDocuments({std::string("file://") + OSTREL_E2E_PAGES + "/"});

  KeyFileDefaults defaults(KeyFileDefaults::DefaultPath("bridge-harness"), {});
  GtkWindowSystem windows(defaults);
  std::shared_ptr<Window> window = windows.CreateMainWindow(Rect{0, 0, 800, 600});
  auto client = std::make_shared<HarnessClient>(engine);
  WindowInfo windowInfo;
  windowInfo.parentView = window->ContentView();
  BrowserSettings browserSettings;
  browserSettings.webSecurityDisabled = true;
  GtkBrowserFactory factory(engine);
  // The concrete type is needed because the reload goes through the WebKit view itself.
  client->view = std::static_pointer_cast<WebKitBrowser>(factory.CreateBrowserSync(
      windowInfo, client, environment.FileUrlFromPath(OSTREL_E2E_PAGES "/bridge.html"), browserSettings));
  window->MakeKeyAndOrderFront();
  client->Start();
  engine.RunMessageLoop();
  return client->Failures() == 0 ? 0 : 1;
}
