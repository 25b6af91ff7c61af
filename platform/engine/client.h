// What a browser reports to the client that owns it, in the UI process.
// Every callback runs on the main thread.
#pragma once

#include "browser.h"

namespace ostrel {

class Client {
 public:
  virtual ~Client() = default;
  virtual void OnAfterCreated(const BrowserPtr& browser) { (void)browser; }
  virtual void OnBeforeClose(const BrowserPtr& browser) { (void)browser; }
  virtual bool OnProcessMessageReceived(const BrowserPtr& browser, ProcessId source,
                                        const ProcessMessagePtr& message) = 0;
};

using ClientPtr = std::shared_ptr<Client>;

}  // namespace ostrel
