// Where and how a new browser's window opens.
#pragma once

#include "browser.h"

namespace ostrel {

struct WindowInfo {
  ViewHandle parentView = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool hidden = false;
};

}  // namespace ostrel
