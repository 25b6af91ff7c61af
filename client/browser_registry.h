// Process-wide browser bookkeeping shared by every client: the open browsers
// by the view that hosts them, and the files of the last drag.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/browser.h"

namespace ostrel {

// Ordered by the view handle's numeric value. Main thread only.
std::map<ViewHandle, BrowserPtr>& BrowsersByView();

// The file paths of the last drag of files into any browser.
std::vector<std::string>& DroppedFilePaths();

}  // namespace ostrel
