// The extension's native handler: answers the three local functions and
// forwards every other call to the UI process as a message named after the
// function, remembering the page's callback under a fresh callback id.
#pragma once

#include <cstdint>
#include <memory>

#include "renderer/callback_registry.h"
#include "platform/engine/script.h"

namespace ostrel {

class ShellApp;

class NativeCallHandler : public ScriptHandler {
 public:
  // The app owns its handler, so the handler only refers to the app.
  explicit NativeCallHandler(std::weak_ptr<ShellApp> app) : app_(std::move(app)) {}

  bool Execute(const std::string& name, const ScriptValuePtr& object, const ScriptValueList& arguments,
               ScriptValuePtr& retval, std::string& exception) override;

  std::int32_t NextCallbackId() const { return nextCallbackId_; }

 private:
  std::weak_ptr<ShellApp> app_;
  std::int32_t nextCallbackId_ = 0;
};

}  // namespace ostrel
