// The client's handling of what a browser loads and logs: the error page of
// a failed load and the console log.
#include "client_handler.h"

#include "common/startup_values.h"
#include "console_log.h"
#include "error_page.h"
#include "platform/desktop/main_thread.h"

namespace ostrel {

void ClientHandler::OnLoadError(const BrowserPtr&, const FramePtr& frame, int errorCode, const std::string& errorText,
                                const std::string& failedUrl) {
  OSTREL_ASSERT_MAIN_THREAD();
  if (frame) frame->LoadString(ErrorPageHtml(failedUrl, errorText, errorCode), failedUrl);
}

bool ClientHandler::OnConsoleMessage(const BrowserPtr&, const std::string& message, const std::string& source,
                                     int line) {
  OSTREL_ASSERT_MAIN_THREAD();
  bool first = false;
  if (consoleLogPath_.empty()) {
    consoleLogPath_ = state_.Startup().startupWorkingDirectory + "/" + kConsoleLogName;
    first = true;
  }
  const std::string path = consoleLogPath_;
  // A log that cannot be written loses the message; the next one tries again.
  if (!consoleLog_.Append(path, ConsoleLogRecord(message, source, line))) return false;
  if (first) NotifyMainWindowDelegate([](WindowDelegate& delegate) { delegate.NotifyConsoleMessage(); });
  return false;
}

void ClientHandler::NotifyMainWindowDelegate(std::function<void(WindowDelegate&)> action) {
  std::shared_ptr<Window> window = windows_.WindowForView(MainWindowView());
  std::shared_ptr<WindowDelegate> delegate = window ? window->GetDelegate() : nullptr;
  if (!delegate || mainThread_ == nullptr) return;
  mainThread_->Post([delegate, action = std::move(action)] { action(*delegate); });
}

}  // namespace ostrel
