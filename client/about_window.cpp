/*
 * Recognises the about page by its address and works out the opening position of its window from
 * two rectangles.
 */
#include "about_window.h"

namespace ostrel {

bool IsAboutUrl(const std::string& url) { return url.find(kAboutPageName) != std::string::npos; }

WindowInfo AboutWindowInfo(const Rect& mainFrame, const Rect& screen) {
  const float fx = static_cast<float>(mainFrame.x);
  const float fy = static_cast<float>(mainFrame.y);
  const float fw = static_cast<float>(mainFrame.width);
  const float fh = static_cast<float>(mainFrame.height);
  const float vh = static_cast<float>(screen.height);
  // For a frame at (100, 100) of 1000 x 600 and a screen height of 900, x is 100 + 500 - 150 = 450
  // and y is (450 - 400) + (125 + 450) = 625.
  const float x = fx + fw * 0.5f - 150.0f;
  const float y = (vh * 0.5f - (fh * 0.5f + fy)) + (125.0f + vh * 0.5f);
  WindowInfo info;
  info.x = static_cast<int>(x);
  info.y = static_cast<int>(y);
  info.width = kAboutWidth;
  info.height = kAboutHeight;
  info.hidden = true;
  return info;
}

}  // namespace ostrel
