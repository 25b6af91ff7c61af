// A handler offered the process messages that the client does not consume.
#pragma once

#include <memory>

#include "platform/engine/browser.h"

namespace ostrel {

class ClientHandler;

class BrowserMessageHandler {
 public:
  virtual ~BrowserMessageHandler() = default;
  // Answers true when the handler took the message.
  virtual bool HandleMessage(ClientHandler& client, const BrowserPtr& browser, ProcessId source,
                             const ProcessMessagePtr& message) = 0;
};

}  // namespace ostrel
