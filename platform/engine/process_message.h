// A named message between the web process and the UI process.
#pragma once

#include <memory>
#include <string>

#include "values.h"

namespace ostrel {

enum class ProcessId { Browser, Renderer };

class ProcessMessage {
 public:
  static std::shared_ptr<ProcessMessage> Create(std::string name) {
    return std::make_shared<ProcessMessage>(std::move(name));
  }
  explicit ProcessMessage(std::string name) : name_(std::move(name)) {}

  const std::string& GetName() const { return name_; }
  ListValue& GetArgumentList() { return arguments_; }
  const ListValue& GetArgumentList() const { return arguments_; }

  // The sender could not, or would not, carry the arguments: a page's
  // values beyond the limits, or a list that did not decode. Such a message
  // keeps only its callback id, at index 0, when it had one.
  bool ArgumentsRefused() const { return argumentsRefused_; }
  void SetArgumentsRefused() { argumentsRefused_ = true; }

 private:
  std::string name_;
  ListValue arguments_;
  bool argumentsRefused_ = false;
};

using ProcessMessagePtr = std::shared_ptr<ProcessMessage>;

}  // namespace ostrel
