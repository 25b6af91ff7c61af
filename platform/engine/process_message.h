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

 private:
  std::string name_;
  ListValue arguments_;
};

using ProcessMessagePtr = std::shared_ptr<ProcessMessage>;

}  // namespace ostrel
