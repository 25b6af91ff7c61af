// Test doubles of browsers with hosts and of the window system, for the
// client handler's logic.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/window.h"
#include "platform/engine/browser.h"

namespace ostrel::fakes {

// Shared record of what the fakes were asked to do, in order.
using Journal = std::vector<std::string>;

class FakeHostedBrowser : public Browser, public BrowserHost, public std::enable_shared_from_this<FakeHostedBrowser> {
 public:
  FakeHostedBrowser(int id, ViewHandle view, Journal& journal) : id_(id), view_(view), journal_(journal) {}

  int GetIdentifier() const override { return id_; }
  std::shared_ptr<Frame> GetMainFrame() override;
  std::shared_ptr<BrowserHost> GetHost() override { return std::shared_ptr<BrowserHost>(shared_from_this(), this); }
  bool SendProcessMessage(ProcessId target, ProcessMessagePtr message) override;
  std::uint64_t GetPageGeneration() const override { return pageGeneration; }

  ViewHandle GetWindowHandle() const override { return view_; }
  void CloseBrowser(bool force) override;
  void ParentWindowWillClose() override { journal_.push_back(Name() + ".parentWillClose"); }
  void SetFocus(bool focus) override { journal_.push_back(Name() + (focus ? ".focus" : ".blur")); }
  void ShowDevTools() override { journal_.push_back(Name() + ".devtools"); }

  // Scripts run in the main frame.
  std::vector<std::string> scripts;
  // Pages loaded in the main frame: a URL, or "html for URL: ..." for a
  // page given as text.
  std::vector<std::string> loads;
  // The document the main frame shows.
  std::string url = "file:///fake/index.html";

  std::string Name() const { return "b" + std::to_string(id_); }
  std::vector<ProcessMessagePtr> sent;
  // Changed by a test where the platform would: a committed load, the end
  // of the web process.
  std::uint64_t pageGeneration = 0;
  // Messages the web process would not take: not sent, and the send answers
  // false, as the platform's does.
  std::function<bool(const ProcessMessage&)> refuses;

 private:
  int id_;
  ViewHandle view_;
  Journal& journal_;
};

class FakeWindowDelegate : public WindowDelegate {
 public:
  void SetIsReallyClosing() override { reallyClosing = true; }
  bool reallyClosing = false;
};

// A window that carries out nothing; tests derive from it and record what
// they look at.
class InertWindow : public Window {
 public:
  std::shared_ptr<WindowDelegate> GetDelegate() const override { return nullptr; }
  void SetDelegate(std::shared_ptr<WindowDelegate>) override {}
  void PerformClose() override {}
  void MakeKeyAndOrderFront() override {}
  void SetTitle(const std::string&) override {}
  void SetMinSize(double, double) override {}
  void SetBackgroundColor(const Color&) override {}
  void SetFrameAutosaveName(const std::string&) override {}
  Rect GetContentRect() const override { return {}; }
  ViewHandle ContentView() const override { return 0; }
  void SetContentViewHidden(bool) override {}
  void SetAlphaValue(double) override {}
  void RequestUserAttention() override {}
  void CancelUserAttention() override {}
  void SetResizable(bool) override {}
  void SetMinimizable(bool) override {}
  void SetClosesOnEscape(bool) override {}
  void ClearFirstResponder() override {}
  void PerformEditingAction(EditingAction) override {}
  void PerformMiniaturize() override {}
  void PerformZoom() override {}
  bool IsDocumentEdited() const override { return false; }
};

// A window whose close asks its delegate, as the platform's does.
class FakeWindow : public InertWindow {
 public:
  FakeWindow(std::string name, Journal& journal)
      : name_(std::move(name)), journal_(journal), delegate_(std::make_shared<FakeWindowDelegate>()) {}
  std::shared_ptr<WindowDelegate> GetDelegate() const override { return delegate_; }
  void SetDelegate(std::shared_ptr<WindowDelegate> delegate) override { delegate_ = std::move(delegate); }
  void PerformClose() override;
  void MakeKeyAndOrderFront() override { journal_.push_back(name_ + ".front"); }
  void SetAlphaValue(double alpha) override { journal_.push_back(name_ + ".alpha" + std::to_string(int(alpha))); }
  void SetContentViewHidden(bool hidden) override { journal_.push_back(name_ + (hidden ? ".hide" : ".unhide")); }
  void CancelUserAttention() override { journal_.push_back(name_ + ".attentionOff"); }
  void ClearFirstResponder() override { journal_.push_back(name_ + ".clearFocus"); }
  void SetTitle(const std::string& title) override { this->title = title; }
  void PerformEditingAction(EditingAction action) override {
    journal_.push_back(name_ + ".edit" + std::to_string(static_cast<int>(action)));
  }
  void PerformMiniaturize() override { journal_.push_back(name_ + ".minimize"); }
  void PerformZoom() override { journal_.push_back(name_ + ".zoom"); }
  void SetClosesOnEscape(bool closes) override { journal_.push_back(name_ + (closes ? ".escapeCloses" : ".escapeKept")); }

  std::string title = "(unset)";

  bool ReallyClosing() const {
    auto fake = std::dynamic_pointer_cast<FakeWindowDelegate>(delegate_);
    return fake && fake->reallyClosing;
  }

  // What the platform does when the window really closes.
  std::function<void()> onClose;
  bool closed = false;

 private:
  std::string name_;
  Journal& journal_;
  std::shared_ptr<WindowDelegate> delegate_;
};

class FakeWindowSystem : public WindowSystem {
 public:
  std::shared_ptr<Window> WindowForView(ViewHandle view) override {
    auto it = windows.find(view);
    return it != windows.end() ? it->second : nullptr;
  }
  bool HasWindows() const override {
    for (const auto& [view, window] : windows) {
      if (!window->closed) return true;
    }
    return false;
  }
  Rect MainScreenVisibleFrame() override { return {}; }
  std::shared_ptr<Window> CreateMainWindow(const Rect&) override { return nullptr; }
  std::map<ViewHandle, std::shared_ptr<FakeWindow>> windows;
};

}  // namespace ostrel::fakes
