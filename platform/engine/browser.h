// A browser: one page in a view, seen from either process.
#pragma once

#include <memory>
#include <string>

#include "process_message.h"
#include "script.h"

namespace ostrel {

class Frame {
 public:
  virtual ~Frame() = default;
  virtual bool IsMain() const = 0;
  virtual std::string GetURL() const = 0;
  // Web process only: the frame's current script context, or null.
  virtual ScriptContextPtr GetV8Context() = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  // The same number in both processes for one page.
  virtual int GetIdentifier() const = 0;
  virtual bool IsSame(const Browser& other) const { return GetIdentifier() == other.GetIdentifier(); }
  virtual std::shared_ptr<Frame> GetMainFrame() = 0;
  // Safe from any thread in the UI process: the send hops to the main loop.
  virtual bool SendProcessMessage(ProcessId target, ProcessMessagePtr message) = 0;
};

using BrowserPtr = std::shared_ptr<Browser>;
using FramePtr = std::shared_ptr<Frame>;

}  // namespace ostrel
