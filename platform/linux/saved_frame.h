// A window frame as it is kept in the user's settings: "x y width height".
#pragma once

#include <optional>
#include <string>

#include "platform/desktop/window.h"

namespace ostrel {

// The settings key of a frame saved under an autosave name.
std::string SavedFrameKey(const std::string& autosaveName);
std::string FrameToString(const Rect& frame);
// Refuses text that is not four numbers, or a frame without area.
std::optional<Rect> FrameFromString(const std::string& text);

}  // namespace ostrel
