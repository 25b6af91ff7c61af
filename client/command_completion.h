// Learns whether the page handled a page command.
#pragma once

#include <memory>

namespace ostrel {

class CommandCompletion {
 public:
  virtual ~CommandCompletion() = default;
  virtual void OnCommandResult(bool handled) = 0;
};

using CommandCompletionPtr = std::shared_ptr<CommandCompletion>;

}  // namespace ostrel
