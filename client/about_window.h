// The about window: which popups count as it, where it opens and how big.
#pragma once

#include <string>

#include "platform/desktop/window.h"
#include "platform/engine/browser_factory.h"

namespace ostrel {

inline constexpr char kAboutPageName[] = "about.html";
inline constexpr int kAboutWidth = 600;
inline constexpr int kAboutHeight = 420;

// A popup is the about window when its address contains "about.html"
// anywhere, its query included.
bool IsAboutUrl(const std::string& url);

// The about window's description: placed from the main window's frame
// `mainFrame` and the main screen's visible frame `screen` (either all zero
// when missing), 600 x 420, hidden until its page has loaded. The position
// is worked out in single precision and truncated toward zero.
WindowInfo AboutWindowInfo(const Rect& mainFrame, const Rect& screen);

}  // namespace ostrel
