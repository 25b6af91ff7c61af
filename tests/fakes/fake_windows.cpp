#include "fake_windows.h"

namespace ostrel::fakes {

bool FakeHostedBrowser::SendProcessMessage(ProcessId target, ProcessMessagePtr message) {
  if (target == ProcessId::Renderer) {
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
  if (onClose) onClose();
}

}  // namespace ostrel::fakes
