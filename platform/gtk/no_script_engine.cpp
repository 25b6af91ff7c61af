#include "platform/engine/script.h"

namespace ostrel {

// Page script runs in the web process; the UI process has no extension to
// install.
bool RegisterExtension(const std::string&, const std::string&, std::shared_ptr<ScriptHandler>) { return false; }

}  // namespace ostrel
