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
  std::shared_ptr<Frame> GetMainFrame() override { return nullptr; }
  std::shared_ptr<BrowserHost> GetHost() override { return std::shared_ptr<BrowserHost>(shared_from_this(), this); }
  bool SendProcessMessage(ProcessId target, ProcessMessagePtr message) override;

  ViewHandle GetWindowHandle() const override { return view_; }
  void CloseBrowser(bool force) override;
  void ParentWindowWillClose() override { journal_.push_back(Name() + ".parentWillClose"); }

  std::string Name() const { return "b" + std::to_string(id_); }
  std::vector<ProcessMessagePtr> sent;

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

class FakeWindow : public Window {
 public:
  FakeWindow(std::string name, Journal& journal)
      : name_(std::move(name)), journal_(journal), delegate(std::make_shared<FakeWindowDelegate>()) {}
  std::shared_ptr<WindowDelegate> GetDelegate() const override { return delegate; }
  void PerformClose() override;
  void MakeKeyAndOrderFront() override { journal_.push_back(name_ + ".front"); }

  // What the platform does when the window really closes.
  std::function<void()> onClose;

 private:
  std::string name_;
  Journal& journal_;

 public:
  std::shared_ptr<FakeWindowDelegate> delegate;
};

class FakeWindowSystem : public WindowSystem {
 public:
  std::shared_ptr<Window> WindowForView(ViewHandle view) override {
    auto it = windows.find(view);
    return it != windows.end() ? it->second : nullptr;
  }
  std::map<ViewHandle, std::shared_ptr<FakeWindow>> windows;
};

}  // namespace ostrel::fakes
