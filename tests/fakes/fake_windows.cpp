/*
 * Writes what browsers and windows are asked to do to a journal, so a test can check the order
 * across objects sharing it. Messages, scripts and loads are also kept in the browser's own lists.
 */
#include "fake_windows.h"

namespace ostrel::fakes {

bool FakeHostedBrowser::SendProcessMessage(ProcessId target, ProcessMessagePtr message) {
  // The hook is optional and applies to the renderer alone; a message to another target answers
  // true and leaves no trace.
  if (target == ProcessId::Renderer && refuses && refuses(*message)) {
    journal_.push_back(Name() + ".refused:" + message->GetName());
    return false;
  }
  if (target == ProcessId::Renderer) {
    // Read before the move below gives the message away.
    journal_.push_back(Name() + ".send:" + message->GetArgumentList().GetString(0));
    sent.push_back(std::move(message));
  }
  return true;
}

void FakeHostedBrowser::CloseBrowser(bool force) {
  journal_.push_back(Name() + (force ? ".forceClose" : ".close"));
}

void FakeWindow::PerformClose() {
  journal_.push_back(name_ + ".performClose");
  // A repeated close is journalled, but the delegate is not asked again.
  if (closed) return;
  if (delegate_ && !delegate_->WindowShouldClose(*this)) {
    journal_.push_back(name_ + ".closeRefused");
    return;
  }
  // Set before the callback, so an onClose that calls PerformClose again does not run twice.
  closed = true;
  if (onClose) onClose();
}

namespace {
class RecordingFrame : public Frame {
 public:
  RecordingFrame(std::vector<std::string>& scripts, std::vector<std::string>& loads, std::string url)
      : scripts_(scripts), loads_(loads), url_(std::move(url)) {}
  bool IsMain() const override { return true; }
  std::string GetURL() const override { return url_; }
  ScriptContextPtr GetV8Context() override { return nullptr; }
  void ExecuteJavaScript(const std::string& code, const std::string& url, int line) override {
    scripts_.push_back(code + " @" + url + ":" + std::to_string(line));
  }
  void LoadURL(const std::string& url) override { loads_.push_back(url); }
  void LoadString(const std::string& html, const std::string& url) override {
    loads_.push_back("html for " + url + ": " + html);
  }

 private:
  // These refer to the browser's lists, so the frame must not outlive the browser.
  std::vector<std::string>& scripts_;
  std::vector<std::string>& loads_;
  std::string url_;
};
}  // namespace

std::shared_ptr<Frame> FakeHostedBrowser::GetMainFrame() {
  return std::make_shared<RecordingFrame>(scripts, loads, url);
}

}  // namespace ostrel::fakes
