// The view's right-click menu: what was clicked as the engine's type bits,
// and a model the client fills that becomes WebKit's menu.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/context_menu.h"

namespace ostrel {

// WebKit's hit-test context as type bits: every click is on the page (or a
// frame), and links, images and media, selections and editable fields add
// their own bits, as the engine the client was written for reports them.
int ContextMenuTypeFlags(guint hitTestContext, bool inSubframe);

class WebKitContextMenuModel : public ContextMenuModel {
 public:
  // `onChosen` runs with the command id of the item the user picks.
  explicit WebKitContextMenuModel(std::function<void(int)> onChosen) : onChosen_(std::move(onChosen)) {}

  void Clear() override;
  void AddSeparator() override;
  void AddItem(int commandId, const std::string& label) override;
  void SetEnabled(int commandId, bool enabled) override;
  void SetChecked(int commandId, bool checked) override;

  bool Cleared() const { return cleared_; }
  bool IsEmpty() const { return entries_.empty(); }
  // Replaces the menu's items with the model's.
  void FillMenu(WebKitContextMenu* menu) const;

 private:
  struct Entry {
    bool separator = false;
    int commandId = 0;
    std::string label;
    bool enabled = true;
    bool checked = false;
  };
  Entry* Find(int commandId);

  std::function<void(int)> onChosen_;
  std::vector<Entry> entries_;
  bool cleared_ = false;
};

}  // namespace ostrel
