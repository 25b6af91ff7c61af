/*
 * Turns WebKit's hit-test bits into the client's type flags, and a list of entries into a WebKit
 * menu. Adding, clearing and changing items touches only that list; nothing reaches WebKit until
 * FillMenu rebuilds the menu from it, in insertion order. Later changes to the list therefore need
 * another FillMenu to show.
 */
#include "webkit_context_menu.h"

namespace ostrel {

// The frame bit replaces the page bit: a linked image in a subframe gives Frame, Link and Media,
// without Page.
int ContextMenuTypeFlags(guint hitTestContext, bool inSubframe) {
  int flags = inSubframe ? kContextMenuTypeFrame : kContextMenuTypePage;
  if (hitTestContext & WEBKIT_HIT_TEST_RESULT_CONTEXT_LINK) flags |= kContextMenuTypeLink;
  if (hitTestContext & (WEBKIT_HIT_TEST_RESULT_CONTEXT_IMAGE | WEBKIT_HIT_TEST_RESULT_CONTEXT_MEDIA)) {
    flags |= kContextMenuTypeMedia;
  }
  if (hitTestContext & WEBKIT_HIT_TEST_RESULT_CONTEXT_SELECTION) flags |= kContextMenuTypeSelection;
  if (hitTestContext & WEBKIT_HIT_TEST_RESULT_CONTEXT_EDITABLE) flags |= kContextMenuTypeEditable;
  return flags;
}

// The flag stays set when items are added afterwards, so an emptied model differs from one never
// touched.
void WebKitContextMenuModel::Clear() {
  entries_.clear();
  cleared_ = true;
}

void WebKitContextMenuModel::AddSeparator() { entries_.push_back(Entry{true, 0, "", true, false}); }

void WebKitContextMenuModel::AddItem(int commandId, const std::string& label) {
  entries_.push_back(Entry{false, commandId, label, true, false});
}

// Separators carry id 0 and are skipped, so command 0 cannot match one. With duplicate ids the
// first wins. The pointer is good only until entries_ next changes.
WebKitContextMenuModel::Entry* WebKitContextMenuModel::Find(int commandId) {
  for (Entry& entry : entries_) {
    if (!entry.separator && entry.commandId == commandId) return &entry;
  }
  return nullptr;
}

// An unknown id is ignored, so the item must be added first.
void WebKitContextMenuModel::SetEnabled(int commandId, bool enabled) {
  if (Entry* entry = Find(commandId)) entry->enabled = enabled;
}

void WebKitContextMenuModel::SetChecked(int commandId, bool checked) {
  if (Entry* entry = Find(commandId)) entry->checked = checked;
}

namespace {

struct Choice {
  std::function<void(int)> onChosen;
  int commandId;
};

void OnActivate(GSimpleAction*, GVariant*, gpointer data) {
  auto* choice = static_cast<Choice*>(data);
  choice->onChosen(choice->commandId);
}

}  // namespace

void WebKitContextMenuModel::FillMenu(WebKitContextMenu* menu) const {
  webkit_context_menu_remove_all(menu);
  for (const Entry& entry : entries_) {
    if (entry.separator) {
      webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
      continue;
    }
    const std::string name = "ostrel-context-" + std::to_string(entry.commandId);
    // A checked item is a stateful action, which WebKit shows with a mark.
    GSimpleAction* action = entry.checked ? g_simple_action_new_stateful(name.c_str(), nullptr,
                                                                         g_variant_new_boolean(TRUE))
                                          : g_simple_action_new(name.c_str(), nullptr);
    g_simple_action_set_enabled(action, entry.enabled);
    // Each handler owns a copy of the callback, freed with its closure, so a pick does not need
    // the model to be alive.
    g_signal_connect_data(action, "activate", G_CALLBACK(OnActivate), new Choice{onChosen_, entry.commandId},
                          [](gpointer data, GClosure*) { delete static_cast<Choice*>(data); }, GConnectFlags(0));
    webkit_context_menu_append(menu,
                               webkit_context_menu_item_new_from_gaction(G_ACTION(action), entry.label.c_str(), nullptr));
    // The menu item keeps its own reference to the action.
    g_object_unref(action);
  }
}

}  // namespace ostrel
