// The desktop functions' own logic against a fake desktop, and their rows
// in the dispatcher.
#include <gtest/gtest.h>

#include <functional>

#include "dispatcher/desktop_functions.h"
#include "dispatcher/native_function_dispatcher.h"
#include "client/shell_state.h"
#include "client/client_handler.h"
#include "platform/desktop/keyboard.h"
#include "services/desktop_functions.h"
#include "tests/fakes/fake_desktop_services.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

using Strings = std::vector<std::string>;

// Each space is a boundary of its own, so n spaces give n+1 entries and empty ones are kept: "png
// jpg" becomes "png", "", "jpg". Only the wholly empty text gives no entries. Dots, tabs and
// letter case pass through untouched.
TEST(DesktopFunctionsTest, FileTypesSplitAtEachSingleSpace) {
  struct Case {
    std::string text;
    Strings types;
  };
  const Case cases[] = {
      {"", {}},
      {"png", {"png"}},
      {"png jpg", {"png", "jpg"}},
      {"png  jpg", {"png", "", "jpg"}},
      {" png", {"", "png"}},
      {"png ", {"png", ""}},
      {" ", {"", ""}},
      {"tar.gz html", {"tar.gz", "html"}},
      {"PNG\tjpg", {"PNG\tjpg"}},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::SplitFileTypes(c.text), c.types) << '"' << c.text << '"';
}

// Codes count the buttons from 1000, so the index is the code minus 1000: 1001 with three buttons
// is index 1, "Don't Save".
TEST(DesktopFunctionsTest, AlertReturnCodesGiveThePressedButtonsTitle) {
  const Strings three{"Save", "Don't Save", "Cancel"};
  struct Case {
    int code;
    Strings buttons;
    std::string answer;
  };
  // Two kinds of miss stay apart. A code outside 1000 to 1002 answers "error", while a code inside
  // that range with no button behind it, such as 1001 when only "OK" exists, answers the empty
  // string.
  const Case cases[] = {
      {1000, three, "Save"},
      {1001, three, "Don't Save"},
      {1002, three, "Cancel"},
      {1003, three, "error"},
      {999, three, "error"},
      {0, three, "error"},
      {-4, three, "error"},
      {1000, {}, ""},
      {1001, {"OK"}, ""},
      {1000, {"OK"}, "OK"},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::AnswerForAlertReturn(c.code, c.buttons), c.answer) << c.code;
}

// The modifier names before the key become bits of the mask, and the rest becomes the characters.
// A shortcut with nothing after the dash still gives two events, with empty characters.
TEST(DesktopFunctionsTest, ShortcutTextBecomesAKeyDownAndAKeyUp) {
  struct Case {
    std::string shortcut;
    std::uint64_t mask;
    std::string characters;
    // The key in lower case: "Cmd-A" has "A" as its characters and "a" here. Keys without case,
    // such as "1" or a tab, are the same in both fields.
    std::string ignoringModifiers;
  };
  // Alt and Opt set the same bit. Named keys are replaced by the character they stand for, so
  // "Shift-Tab" carries a tab and not the word.
  const Case cases[] = {
      {"Cmd-A", kModifierCommand, "A", "a"},
      {"a", 0, "a", "a"},
      {"Cmd-Shift-S", kModifierCommand | kModifierShift, "S", "s"},
      {"Ctrl-Alt-Z", kModifierControl | kModifierAlternate, "Z", "z"},
      {"Opt-1", kModifierAlternate, "1", "1"},
      {"Cmd-Delete", kModifierCommand, "\x7f", "\x7f"},
      {"Shift-Tab", kModifierShift, "\t", "\t"},
      {"Cmd-PageDown", kModifierCommand, "\xef\x9c\xad", "\xef\x9c\xad"},
      {"Cmd-", kModifierCommand, "", ""},
      {"", 0, "", ""},
  };
  for (const Case& c : cases) {
    const auto events = desktop::KeyEventsForShortcut(c.shortcut);
    // The pair differs only in the first field, true for the key-down and false for the key-up.
    // Mask and characters must match, or the release would not belong to the press.
    EXPECT_EQ(events[0], (SynthesizedKeyEvent{true, c.mask, c.characters, c.ignoringModifiers})) << c.shortcut;
    EXPECT_EQ(events[1], (SynthesizedKeyEvent{false, c.mask, c.characters, c.ignoringModifiers})) << c.shortcut;
  }
}

// Checks the predicate together with the function that relies on it: a malformed URL is answered
// Unknown and the desktop is never asked to open it.
TEST(DesktopFunctionsTest, OnlyWellFormedUrlsAreHandedToTheDesktop) {
  struct Case {
    std::string url;
    bool wellFormed;
  };
  // A scheme starts with a letter and goes on with letters, digits, plus, dash or dot, so "1http"
  // and "-oProxyCommand" fail on their first character. A percent sign needs two hex digits, a
  // second "#" is refused, and so are spaces, line breaks and raw bytes beyond ASCII.
  const Case cases[] = {
      {"http://example.com/", true},
      {"https://example.com/a%20b?q=1&r=2#top", true},
      {"mailto:someone@example.com", true},
      {"file:///tmp/a.html", true},
      {"x-my+app.1:thing", true},
      {"", false},
      {"example.com", false},
      {":no-scheme", false},
      {"1http://example.com", false},
      {"ht tp://example.com", false},
      {"http://exa mple.com", false},
      {"http://example.com/\n", false},
      {"http://example.com/%zz", false},
      {"http://example.com/%4", false},
      {"http://example.com/a#b#c", false},
      {"http://example.com/\xc3\xa9", false},
      {"-oProxyCommand=x:y", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::IsWellFormedUrl(c.url), c.wellFormed) << c.url;
    // A fresh fake for each case keeps the URLs opened by earlier cases out of the comparison.
    fakes::FakeDesktopServices services;
    const BridgeError error = desktop::OpenURLInDefaultBrowser(services, c.url);
    EXPECT_EQ(error, c.wellFormed ? BridgeError::None : BridgeError::Unknown) << c.url;
    EXPECT_EQ(services.opened, c.wellFormed ? Strings{c.url} : Strings{}) << c.url;
  }
}

// Unknown has two sources here: the desktop was asked and declined, or the target was refused
// before the desktop was asked, as with the empty folder path.
TEST(DesktopFunctionsTest, RefusedOpensAreUnknown) {
  struct Case {
    bool url;
    std::string target;
    bool desktopAccepts;
    BridgeError error;
    // What the desktop received, which is filled even when it declines. Only a refusal made
    // beforehand leaves it empty.
    Strings handedOver;
  };
  const Case cases[] = {
      {true, "https://example.com", true, BridgeError::None, {"https://example.com"}},
      {true, "https://example.com", false, BridgeError::Unknown, {"https://example.com"}},
      {false, "/home/a/site", true, BridgeError::None, {"/home/a/site"}},
      {false, "/home/a/site", false, BridgeError::Unknown, {"/home/a/site"}},
      {false, "", true, BridgeError::Unknown, {}},
  };
  for (const Case& c : cases) {
    fakes::FakeDesktopServices services;
    services.launchesSucceed = c.desktopAccepts;
    const BridgeError error = c.url ? desktop::OpenURLInDefaultBrowser(services, c.target)
                                    : desktop::ShowOSFolder(services, c.target);
    EXPECT_EQ(error, c.error) << c.target;
    EXPECT_EQ(services.opened, c.handedOver) << c.target;
    // The journal shows which service was used, since folders go through openPath and URLs through
    // openURL. It also shows that nothing is retried after a refusal.
    EXPECT_EQ(services.journal, c.handedOver.empty() ? Strings{} : Strings{c.url ? "openURL" : "openPath"});
  }
}

// Buttons past the third are dropped before the alert opens, so "D" is neither shown nor
// answerable. The call itself returns None in every case, and a failure is told only by the answer
// text "error".
TEST(DesktopFunctionsTest, MessageDialogShowsAtMostThreeButtonsAndAnswersThePressedOne) {
  struct Case {
    bool hasWindows;
    Strings buttons;
    int pressed;
    Strings shown;
    std::string answer;
  };
  const Case cases[] = {
      {true, {"A", "B", "C", "D"}, 1001, {"A", "B", "C"}, "B"},
      {true, {"A", "B", "C", "D"}, 1002, {"A", "B", "C"}, "C"},
      {true, {"A"}, 1000, {"A"}, "A"},
      {true, {}, 1000, {}, ""},
      {true, {"A", "B"}, -4, {"A", "B"}, "error"},
      {false, {"A", "B"}, 1000, {}, "error"},
  };
  for (const Case& c : cases) {
    fakes::FakeDesktopServices services;
    services.hasWindows = c.hasWindows;
    services.alertAnswer = c.pressed;
    // A value no case expects, so a path that forgets to write the answer fails the comparison
    // below.
    std::string answer = "unset";
    EXPECT_EQ(desktop::ShowMessageDialog(services, "Title", "Message", c.buttons, answer), BridgeError::None);
    EXPECT_EQ(answer, c.answer);
    // With no windows the alert is not opened at all: the journal stays empty and the answer is
    // "error", although a button code was prepared.
    if (c.hasWindows) {
      ASSERT_EQ(services.alertButtons.size(), 1u);
      EXPECT_EQ(services.alertButtons[0], c.shown);
      EXPECT_EQ(services.alertTexts[0], (std::pair<std::string, std::string>{"Title", "Message"}));
    } else {
      EXPECT_TRUE(services.journal.empty());
    }
  }
}

// The dialogs replace their output instead of adding to it, which is why the outputs start out as
// "stale".
TEST(DesktopFunctionsTest, PanelsGetTheirOptionsAndAnswerTheChosenPaths) {
  fakes::FakeDesktopServices services;
  services.openPanelAnswer = {"/a/one.png", "/a/two.jpg"};
  Strings paths{"stale"};
  // The three flags are, in order, multiple selection, directories and files. They are given as
  // true, false, true and then false, true, false, so two neighbours exchanged by mistake would
  // show.
  EXPECT_EQ(desktop::ShowOpenDialog(services, true, false, true, "Pick", "/a", "png jpg", "Choose", paths),
            BridgeError::None);
  EXPECT_EQ(paths, services.openPanelAnswer);
  ASSERT_EQ(services.openPanels.size(), 1u);
  const OpenPanelOptions& open = services.openPanels[0];
  EXPECT_TRUE(open.allowsMultipleSelection);
  EXPECT_FALSE(open.canChooseDirectories);
  EXPECT_TRUE(open.canChooseFiles);
  EXPECT_EQ(open.title, "Pick");
  EXPECT_EQ(open.initialDirectory, "/a");
  EXPECT_EQ(open.prompt, "Choose");
  EXPECT_EQ(open.allowedFileTypes, (Strings{"png", "jpg"}));

  // A panel that answers no paths is still a success: the error is None and the paths of the
  // previous call are cleared.
  services.openPanelAnswer.clear();
  EXPECT_EQ(desktop::ShowOpenDialog(services, false, true, false, "", "", "", "", paths), BridgeError::None);
  EXPECT_TRUE(paths.empty());
  EXPECT_TRUE(services.openPanels[1].canChooseDirectories);
  EXPECT_FALSE(services.openPanels[1].canChooseFiles);
  // An empty type text must give an empty list. One empty entry would instead be a filter with a
  // nameless type in it.
  EXPECT_TRUE(services.openPanels[1].allowedFileTypes.empty());

  struct SaveCase {
    std::string answer;
  };
  // Runs once with a chosen path and once with none. Both return None, so the caller can tell them
  // apart only by the empty path.
  for (const SaveCase& c : {SaveCase{"/a/page.html"}, SaveCase{""}}) {
    services.savePanelAnswer = c.answer;
    std::string path = "stale";
    EXPECT_EQ(desktop::ShowSaveDialog(services, "Save", "/a", "html  htm", "page.html", path), BridgeError::None);
    EXPECT_EQ(path, c.answer);
    // The fake collects panels over both passes, so the last record is the one of this pass.
    const SavePanelOptions& save = services.savePanels.back();
    EXPECT_EQ(save.title, "Save");
    EXPECT_EQ(save.initialDirectory, "/a");
    EXPECT_EQ(save.proposedName, "page.html");
    // The two spaces in "html  htm" leave an empty type between the names, as the splitting rule
    // keeps it.
    EXPECT_EQ(save.allowedFileTypes, (Strings{"html", "", "htm"}));
  }
}

// A repeated state is not filtered out: the second true marks the window and posts again. Without
// a window the mark is skipped, but the notification is still posted.
TEST(DesktopFunctionsTest, DirtyStateMarksTheWindowAndPostsOnEveryCall) {
  fakes::Journal journal;
  fakes::FakeWindow window("w", journal);
  fakes::FakeDesktopServices services;
  struct Case {
    Window* window;
    bool dirty;
    Strings journal;
  };
  const Case cases[] = {
      {&window, true, {"edited", "notify:TavikTrafficButtonDirty"}},
      {&window, true, {"edited", "notify:TavikTrafficButtonDirty"}},
      {&window, false, {"clean", "notify:TavikTrafficButtonDirty"}},
      {nullptr, true, {"notify:TavikTrafficButtonDirty"}},
  };
  for (const Case& c : cases) {
    services.journal.clear();
    EXPECT_EQ(desktop::SetDocumentDirtyState(services, c.window, c.dirty), BridgeError::None);
    EXPECT_EQ(services.journal, c.journal);
  }
  // Only the journal is cleared between cases, so this list spans all four calls. Three of them
  // had a window, hence three marks.
  EXPECT_EQ(services.edited.size(), 3u);
  EXPECT_EQ(services.edited[0].first, &window);
}

// Both events go to the same window with equal modifiers and characters, and the order in the
// journal must be down before up.
TEST(DesktopFunctionsTest, KeyEventsGoDownThenUpToTheWindow) {
  fakes::Journal journal;
  fakes::FakeWindow window("w", journal);
  fakes::FakeDesktopServices services;
  EXPECT_EQ(desktop::SendKeyEvent(services, &window, "Cmd-A"), BridgeError::None);
  EXPECT_EQ(services.journal, (Strings{"keyDown", "keyUp"}));
  ASSERT_EQ(services.keys.size(), 2u);
  for (const auto& [target, event] : services.keys) {
    EXPECT_EQ(target, &window);
    EXPECT_EQ(event.modifierFlags, kModifierCommand);
    EXPECT_EQ(event.characters, "A");
    EXPECT_EQ(event.charactersIgnoringModifiers, "a");
  }
  // Having no window is not an error: the call returns None and sends no key.
  services.journal.clear();
  EXPECT_EQ(desktop::SendKeyEvent(services, nullptr, "Cmd-A"), BridgeError::None);
  EXPECT_TRUE(services.journal.empty());
}

// Two behaviours without a seat: panels and alerts are not even opened, so their journal stays
// empty, while the clipboard and the keys are tried once and fail. All five calls return Unknown.
TEST(DesktopFunctionsTest, WithoutASeatNothingWaitsForAnAnswerThatCannotComeAndTheClipboardAndKeysFail) {
  fakes::Journal journal;
  fakes::FakeWindow window("w", journal);
  struct Case {
    std::string name;
    // Each call captures the shared outputs and the window by reference, so those must be declared
    // before the table and outlive it.
    std::function<BridgeError(fakes::FakeDesktopServices&)> call;
    Strings journalWithSeat;
    Strings journalWithout;
  };
  Strings paths{"stale"};
  std::string path = "stale", answer = "stale";
  const Case cases[] = {
      {"open panel", [&](auto& s) { return desktop::ShowOpenDialog(s, false, false, true, "", "", "", "", paths); },
       {"openPanel"}, {}},
      {"save panel", [&](auto& s) { return desktop::ShowSaveDialog(s, "", "", "", "a.txt", path); }, {"savePanel"}, {}},
      {"alert", [&](auto& s) { return desktop::ShowMessageDialog(s, "T", "M", {"A"}, answer); }, {"alert"}, {}},
      {"clipboard", [&](auto& s) { return desktop::CopyToClipboard(s, "text"); }, {"clipboard"}, {"clipboard"}},
      // The key-up is not sent after a key-down that could not be.
      {"keys", [&](auto& s) { return desktop::SendKeyEvent(s, &window, "Cmd-A"); }, {"keyDown", "keyUp"},
       {"keyDown"}},
  };
  for (const Case& c : cases) {
    for (bool seat : {true, false}) {
      fakes::FakeDesktopServices services;
      services.hasSeat = seat;
      // The answers are prepared even without a seat, so a panel opened by mistake would deliver a
      // path.
      services.openPanelAnswer = {"/a"};
      services.savePanelAnswer = "/a/a.txt";
      EXPECT_EQ(c.call(services), seat ? BridgeError::None : BridgeError::Unknown) << c.name << " seat " << seat;
      EXPECT_EQ(services.journal, seat ? c.journalWithSeat : c.journalWithout) << c.name << " seat " << seat;
    }
  }
  // What the page receives without a seat: no paths, no path, "error".
  fakes::FakeDesktopServices seatless;
  seatless.hasSeat = false;
  seatless.openPanelAnswer = {"/a"};
  seatless.savePanelAnswer = "/a/a.txt";
  // The loop above has already overwritten the outputs, so they are made stale again to show that
  // the seatless calls clear them.
  paths = {"stale"};
  path = answer = "stale";
  desktop::ShowOpenDialog(seatless, false, false, true, "", "", "", "", paths);
  desktop::ShowSaveDialog(seatless, "", "", "", "a.txt", path);
  desktop::ShowMessageDialog(seatless, "T", "M", {"A"}, answer);
  EXPECT_TRUE(paths.empty());
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(answer, "error");
}

// The rows in the dispatcher: argument positions, results and the window of
// the calling browser.
class DesktopRowsTest : public ::testing::Test {
 protected:
  // The key 50 must equal the second constructor argument of the browser below, for the rows find
  // the calling browser's window through it. The client has to know the browser before any call
  // comes in.
  void SetUp() override {
    windows.windows[50] = window;
    client->OnAfterCreated(browser);
    // The rows keep using this same services object, so a test may set its answers after linking.
    LinkDesktopFunctions(dispatcher, services);
  }

  // Sends one call as the page would and returns its answer, laid out as id, error, then results.
  // If no answer comes, it records a failure and returns an empty list.
  ListValue Call(const std::string& name, std::initializer_list<Value> entries) {
    auto message = ProcessMessage::Create(name);
    for (const Value& entry : entries) message->GetArgumentList().Append(entry);
    browser->sent.clear();
    EXPECT_TRUE(dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message)) << name;
    for (const auto& sent : browser->sent) {
      if (sent->GetName() == "invokeCallback") return sent->GetArgumentList();
    }
    ADD_FAILURE() << "no answer to " << name;
    return ListValue();
  }

  // Members are built in this order. The journal must precede the window and the browser, and the
  // state and window system must precede the client, because each is passed to a later
  // constructor.
  fakes::Journal journal;
  ShellState state;
  fakes::FakeWindowSystem windows;
  std::shared_ptr<fakes::FakeWindow> window = std::make_shared<fakes::FakeWindow>("main", journal);
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<fakes::FakeHostedBrowser> browser = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  NativeFunctionDispatcher dispatcher;
  fakes::FakeDesktopServices services;
};

Value StringListValue(const Strings& strings) {
  ListValue list;
  for (const std::string& s : strings) list.Append(Value::String(s));
  return Value::List(std::move(list));
}

// A name missing here would be treated by the dispatcher as not implemented, and the page would
// get no answer.
TEST_F(DesktopRowsTest, EveryRowIsLinked) {
  for (const char* name : {"ShowOpenDialog", "ShowSaveDialog", "ShowMessageDialog", "SetDocumentDirtyState",
                           "OpenURLInDefaultBrowser", "ShowOSFolder", "SendKeyEvent", "CopyToClipboard",
                           "AddFileToRecentlyUsedList", "GetSystemFontNames"}) {
    EXPECT_TRUE(dispatcher.IsLinked(name)) << name;
  }
}

// The page's web process ends while its alert is open, and the page loads
// again in a new one, which counts its call ids from 0 again: its call with
// the alert's id gets its own answer, and dismissing the old alert answers
// nothing into the new page.
TEST_F(DesktopRowsTest, AnAlertOfAReplacedPageIsNotAnsweredIntoTheNewPage) {
  services.fonts = {"DejaVu Sans"};
  // One past the first button is the second, so an answer that slipped through would carry "No"
  // under id 4.
  services.alertAnswer = kAlertFirstButtonReturn + 1;
  // Runs while the alert call is still being handled, so the font call is dispatched from inside
  // it. The generation changes first, which makes the outer call belong to a page that is gone.
  services.whileAlertOpen = [this] {
    browser->pageGeneration += 2;  // the web process ended; the new page committed
    auto fonts = ProcessMessage::Create("GetSystemFontNames");
    fonts->GetArgumentList().SetInt(0, 4);
    dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, fonts);
  };
  auto alert = ProcessMessage::Create("ShowMessageDialog");
  for (const Value& entry : {Value::Int(4), Value::String("T"), Value::String("M"), StringListValue({"Yes", "No"})}) {
    alert->GetArgumentList().Append(entry);
  }
  browser->sent.clear();
  EXPECT_TRUE(dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, alert));
  // Exactly one message may arrive. A second one would be the old alert's answer under the same
  // id.
  ASSERT_EQ(browser->sent.size(), 1u);
  const ListValue& answer = browser->sent[0]->GetArgumentList();
  EXPECT_EQ(answer.GetInt(0), 4);
  EXPECT_EQ(answer.GetList(2), StringListValue({"DejaVu Sans"}).GetList());

  // The new page's own alert is answered as ever.
  services.whileAlertOpen = nullptr;
  // With the hook removed the generation stays the same during the call, so the second button's
  // title reaches the page.
  ListValue again = Call("ShowMessageDialog", {Value::Int(5), Value::String("T"), Value::String("M"),
                                               StringListValue({"Yes", "No"})});
  EXPECT_EQ(again.GetString(2), "No");
}

// Arguments are checked by position. The dialogs carry one string that their operation has no
// parameter for; it is marked "unused", so a row reading the wrong position would deliver that
// word.
TEST_F(DesktopRowsTest, ArgumentsReachTheirOperationAndResultsComeBack) {
  services.openPanelAnswer = {"/x/a.png"};
  const auto b = [](bool v) { return Value::Bool(v); };
  const auto s = [](const char* v) { return Value::String(v); };
  ListValue open = Call("ShowOpenDialog", {Value::Int(1), b(false), b(true), b(false), s("T"), s("/x"), s("png"),
                                           s("unused"), s("Go")});
  EXPECT_EQ(open.GetInt(1), 0);
  EXPECT_EQ(open.GetList(2), StringListValue({"/x/a.png"}).GetList());
  EXPECT_EQ(services.openPanels[0].prompt, "Go");
  EXPECT_TRUE(services.openPanels[0].canChooseDirectories);
  EXPECT_FALSE(services.openPanels[0].canChooseFiles);

  services.savePanelAnswer = "/x/b.html";
  ListValue save = Call("ShowSaveDialog", {Value::Int(2), s("T"), s("/x"), s("html"), s("unused"), s("b.html")});
  EXPECT_EQ(save.GetString(2), "/x/b.html");
  EXPECT_EQ(services.savePanels[0].proposedName, "b.html");

  services.alertAnswer = 1001;
  ListValue alert = Call("ShowMessageDialog", {Value::Int(3), s("T"), s("M"), StringListValue({"Yes", "No"})});
  EXPECT_EQ(alert.GetInt(1), 0);
  EXPECT_EQ(alert.GetString(2), "No");

  services.fonts = {"DejaVu Sans", "Monospace"};
  ListValue fonts = Call("GetSystemFontNames", {Value::Int(4)});
  EXPECT_EQ(fonts.GetList(2), StringListValue(services.fonts).GetList());

  // The refusal travels back as a number in entry 1 of the answer, and the call still counts as
  // handled.
  ListValue badUrl = Call("OpenURLInDefaultBrowser", {Value::Int(5), s("not a url")});
  EXPECT_EQ(badUrl.GetInt(1), static_cast<int>(BridgeError::Unknown));

  Call("CopyToClipboard", {Value::Int(6), s("")});
  Call("AddFileToRecentlyUsedList", {Value::Int(7), s("/x/b.html")});
  // Copying empty text is a real copy: the fake holds one entry, the empty string, and not an
  // empty list.
  EXPECT_EQ(services.clipboard, Strings{""});
  EXPECT_EQ(services.recent, Strings{"/x/b.html"});
}

// The page names no window in these calls. The row looks it up from the calling browser, and one
// key call yields two events for it.
TEST_F(DesktopRowsTest, KeysAndTheEditedMarkGoToTheCallingBrowsersWindow) {
  Call("SendKeyEvent", {Value::Int(1), Value::String("Cmd-A")});
  Call("SetDocumentDirtyState", {Value::Int(2), Value::Bool(true)});
  ASSERT_EQ(services.keys.size(), 2u);
  EXPECT_EQ(services.keys[0].first, window.get());
  ASSERT_EQ(services.edited.size(), 1u);
  EXPECT_EQ(services.edited[0].first, window.get());
  EXPECT_EQ(services.notifications, Strings{"TavikTrafficButtonDirty"});
}

}  // namespace
}  // namespace ostrel
