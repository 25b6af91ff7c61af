/*
 * Turns a window frame into space-separated text and back, refusing text that does not parse as
 * one.
 */
#include "saved_frame.h"

#include <sstream>

namespace ostrel {

std::string SavedFrameKey(const std::string& autosaveName) { return "NSWindow Frame " + autosaveName; }

std::string FrameToString(const Rect& frame) {
  std::ostringstream out;
  out << frame.x << ' ' << frame.y << ' ' << frame.width << ' ' << frame.height;
  return out.str();
}

std::optional<Rect> FrameFromString(const std::string& text) {
  std::istringstream in(text);
  Rect frame;
  if (!(in >> frame.x >> frame.y >> frame.width >> frame.height)) return std::nullopt;
  std::string rest;
  // A fifth word means the text is something else: "0 0 800 600 1" is refused, while trailing
  // blanks pass.
  if (in >> rest) return std::nullopt;
  if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
  return frame;
}

}  // namespace ostrel
