// Runs one "executeCommand" message in the page and answers it.
#pragma once

#include "platform/engine/browser.h"

namespace ostrel {

void RunPageCommand(const BrowserPtr& browser, const ProcessMessagePtr& message);

}  // namespace ostrel
