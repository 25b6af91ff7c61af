// The engine's right-click menu, as the client fills it.
#pragma once

#include <string>

namespace ostrel {

// What was right-clicked, as bits.
inline constexpr int kContextMenuTypePage = 1;
inline constexpr int kContextMenuTypeFrame = 2;
inline constexpr int kContextMenuTypeLink = 4;
inline constexpr int kContextMenuTypeMedia = 8;
inline constexpr int kContextMenuTypeSelection = 16;
inline constexpr int kContextMenuTypeEditable = 32;

class ContextMenuModel {
 public:
  virtual ~ContextMenuModel() = default;
  // Removes every item, the engine's own included.
  virtual void Clear() = 0;
  virtual void AddSeparator() = 0;
  virtual void AddItem(int commandId, const std::string& label) = 0;
  virtual void SetEnabled(int commandId, bool enabled) = 0;
  virtual void SetChecked(int commandId, bool checked) = 0;
};

}  // namespace ostrel
