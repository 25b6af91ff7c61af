// The extension's native handler: answers the three local functions and
// forwards every other call to the UI process as a message named after the
// function, remembering the page's callback under a fresh callback id.
#pragma once

#include <cstdint>
#include <memory>

#include "common/startup_values.h"
#include "platform/desktop/environment.h"
#include "platform/engine/script.h"
#include "renderer/callback_registry.h"

namespace ostrel {

class NativeCallHandler : public ScriptHandler {
 public:
  // The application object owns the handler and the callbacks, so the
  // handler holds the callbacks weakly. The environment, the start-up values
  // and the script engine outlive both.
  NativeCallHandler(const Environment& environment, const StartupState& startup, ScriptEngine* scripts,
                    std::weak_ptr<CallbackRegistry> callbacks)
      : environment_(environment), startup_(startup), scripts_(scripts), callbacks_(std::move(callbacks)) {}

  bool Execute(const std::string& name, const ScriptValuePtr& object, const ScriptValueList& arguments,
               ScriptValuePtr& retval, std::string& exception) override;

  std::int32_t NextCallbackId() const { return nextCallbackId_; }

 private:
  const Environment& environment_;
  const StartupState& startup_;
  ScriptEngine* scripts_;
  std::weak_ptr<CallbackRegistry> callbacks_;
  std::int32_t nextCallbackId_ = 0;
};

}  // namespace ostrel
