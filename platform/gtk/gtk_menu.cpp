#include "gtk_menu.h"

#include <map>
#include <sstream>
#include <vector>

#include "platform/desktop/keyboard.h"
#include "platform/linux/startup_timing.h"

namespace ostrel {
namespace {

// The Mac's function-key characters: U+F704 is F1, counting up.
constexpr gunichar kFirstFunctionKey = 0xF704;
constexpr gunichar kLastFunctionKey = 0xF726;

gunichar FirstCharacter(const std::string& text) {
  if (text.empty() || !g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) return 0;
  return g_utf8_get_char(text.c_str());
}

MenuAction ActionForHandler(const std::string& handler) {
  static const std::map<std::string, MenuAction> kActions = {
      {"showAbout:", MenuAction::ShowAbout}, {"showHelp:", MenuAction::ShowHelp}, {"quit:", MenuAction::Quit},
      {"cut:", MenuAction::Cut},             {"copy:", MenuAction::Copy},         {"paste:", MenuAction::Paste},
      {"selectAll:", MenuAction::SelectAll}, {"handleMenuAction:", MenuAction::HandleMenuAction},
      {"undo:", MenuAction::Undo},           {"redo:", MenuAction::Redo},
      {"performMiniaturize:", MenuAction::Minimize}, {"performZoom:", MenuAction::Zoom},
  };
  auto it = kActions.find(handler);
  return it != kActions.end() ? it->second : MenuAction::None;
}

// "tag=4998;key=q" → {tag: 4998, key: "q"}.
std::map<std::string, std::string> NameFields(const std::string& name) {
  std::map<std::string, std::string> fields;
  std::istringstream in(name);
  for (std::string part; std::getline(in, part, ';');) {
    const std::size_t equals = part.find('=');
    if (equals != std::string::npos) fields[part.substr(0, equals)] = part.substr(equals + 1);
  }
  return fields;
}

// "shift+ctrl+z" → Z with Shift and Control; false for anything else.
bool ParseShownShortcut(const std::string& text, guint& keyval, GdkModifierType& mods) {
  guint modifiers = 0;
  std::istringstream in(text);
  std::string part;
  std::vector<std::string> parts;
  while (std::getline(in, part, '+')) parts.push_back(part);
  if (parts.empty()) return false;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] == "ctrl") {
      modifiers |= GDK_CONTROL_MASK;
    } else if (parts[i] == "shift") {
      modifiers |= GDK_SHIFT_MASK;
    } else if (parts[i] == "alt") {
      modifiers |= GDK_MOD1_MASK;
    } else {
      return false;
    }
  }
  keyval = gdk_keyval_from_name(parts.back().c_str());
  if (keyval == GDK_KEY_VoidSymbol || keyval == 0) return false;
  mods = static_cast<GdkModifierType>(modifiers);
  return true;
}

}  // namespace

guint KeyvalForKeyEquivalent(const std::string& key) {
  const gunichar c = FirstCharacter(key);
  switch (c) {
    case 0: return 0;
    case 0x7F: return GDK_KEY_Delete;
    case 0x08: return GDK_KEY_BackSpace;
    case 0x09: return GDK_KEY_Tab;
    case 0x0A:
    case 0x0D: return GDK_KEY_Return;
    case 0x1B: return GDK_KEY_Escape;
    case 0xF72C: return GDK_KEY_Page_Up;
    case 0xF72D: return GDK_KEY_Page_Down;
    case 0xF729: return GDK_KEY_Home;
    case 0xF72B: return GDK_KEY_End;
    case 0x2191: return GDK_KEY_Up;
    case 0x2193: return GDK_KEY_Down;
    case 0x2190: return GDK_KEY_Left;
    case 0x2192: return GDK_KEY_Right;
    default: break;
  }
  if (c >= kFirstFunctionKey && c <= kLastFunctionKey) return GDK_KEY_F1 + (c - kFirstFunctionKey);
  return gdk_keyval_to_lower(gdk_unicode_to_keyval(c));
}

GdkModifierType GdkModifiersForMask(std::uint64_t mask) {
  guint mods = 0;
  if (mask & (kModifierCommand | kModifierControl)) mods |= GDK_CONTROL_MASK;
  if (mask & kModifierShift) mods |= GDK_SHIFT_MASK;
  if (mask & kModifierAlternate) mods |= GDK_MOD1_MASK;
  return static_cast<GdkModifierType>(mods);
}

// ---- GtkMenuImpl ------------------------------------------------------------

GtkMenuImpl::GtkMenuImpl(GtkMenus& menus, GtkWidget* shell, std::string title)
    : menus_(menus), shell_(GTK_WIDGET(g_object_ref_sink(shell))), title_(std::move(title)) {
  if (GTK_IS_MENU(shell_)) {
    gtk_menu_set_accel_group(GTK_MENU(shell_), menus_.AccelGroup());
    g_signal_connect(shell_, "show", G_CALLBACK(OnShow), this);
    // Assistive technologies may choose an item of a menu that was never
    // opened; GTK's action for it needs the menu's window to exist.
    gtk_widget_realize(shell_);
  }
}

GtkMenuImpl::~GtkMenuImpl() {
  g_signal_handlers_disconnect_by_data(shell_, this);
  // Destroying a menu shell destroys what it contains; the items belong to
  // their own objects, which may outlive this menu, so they leave it first.
  for (const MenuItemPtr& item : items_) {
    auto gtkItem = std::static_pointer_cast<GtkMenuItemImpl>(item);
    gtk_container_remove(GTK_CONTAINER(shell_), gtkItem->Widget());
    gtkItem->SetParentMenu({});
  }
  items_.clear();
  if (GTK_IS_MENU(shell_)) {
    // A menu lives in a popup window of its own, which only destroying ends.
    gtk_widget_destroy(shell_);
  } else if (GtkWidget* parent = gtk_widget_get_parent(shell_)) {
    gtk_container_remove(GTK_CONTAINER(parent), shell_);
  }
  g_object_unref(shell_);
}

// Validation runs just before the menu is seen, item by item.
void GtkMenuImpl::OnShow(GtkWidget*, gpointer self) {
  auto* menu = static_cast<GtkMenuImpl*>(self);
  const auto items = menu->items_;
  for (const MenuItemPtr& item : items) static_cast<GtkMenuItemImpl*>(item.get())->Validate();
}

MenuItemPtr GtkMenuImpl::ItemAt(int index) const {
  return index >= 0 && index < NumberOfItems() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

int GtkMenuImpl::IndexOfItemWithTag(int tag) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->Tag() == tag) return static_cast<int>(i);
  }
  return -1;
}

void GtkMenuImpl::InsertItem(MenuItemPtr item, int index) {
  auto gtkItem = std::dynamic_pointer_cast<GtkMenuItemImpl>(item);
  if (!gtkItem) return;
  if (MenuPtr previous = gtkItem->ParentMenu()) previous->RemoveItem(item);
  if (index < 0 || index > NumberOfItems()) index = NumberOfItems();
  items_.insert(items_.begin() + index, item);
  gtk_menu_shell_insert(GTK_MENU_SHELL(shell_), gtkItem->Widget(), index);
  gtkItem->SetParentMenu(weak_from_this());
}

void GtkMenuImpl::RemoveItem(const MenuItemPtr& item) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (*it != item) continue;
    auto gtkItem = std::static_pointer_cast<GtkMenuItemImpl>(item);
    gtk_container_remove(GTK_CONTAINER(shell_), gtkItem->Widget());
    gtkItem->SetParentMenu({});
    items_.erase(it);
    return;
  }
}

void GtkMenuImpl::RemoveAllItems() {
  while (!items_.empty()) RemoveItem(items_.back());
}

// ---- GtkMenuItemImpl --------------------------------------------------------

GtkMenuItemImpl::GtkMenuItemImpl(GtkMenus& menus, bool separator, std::string title, MenuAction action)
    : menus_(menus), separator_(separator), title_(std::move(title)), action_(action) {
  if (separator_) {
    widget_ = gtk_separator_menu_item_new();
  } else {
    widget_ = gtk_check_menu_item_new();
    // Every widget the item changes later is held, so that none of them can
    // go away under it.
    box_ = GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6)));
    mark_ = GTK_WIDGET(g_object_ref_sink(gtk_label_new("")));
    gtk_style_context_add_class(gtk_widget_get_style_context(mark_), "ostrel-check-mark");
    gtk_box_pack_start(GTK_BOX(box_), mark_, FALSE, FALSE, 0);
    label_ = GTK_WIDGET(g_object_ref_sink(gtk_accel_label_new(title_.c_str())));
    gtk_label_set_xalign(GTK_LABEL(label_), 0.0f);
    gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(label_), widget_);
    gtk_box_pack_end(GTK_BOX(box_), label_, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(widget_), box_);
    gtk_widget_show_all(box_);
    g_signal_connect(widget_, "activate", G_CALLBACK(OnActivate), this);
    g_signal_connect(widget_, "can-activate-accel", G_CALLBACK(OnCanActivateAccel), this);
    ShowAccessibleRole();
    ShowAccessibleName();
  }
  g_object_ref_sink(widget_);
  gtk_widget_show(widget_);
}

GtkMenuItemImpl::~GtkMenuItemImpl() {
  g_signal_handlers_disconnect_by_data(widget_, this);
  if (installedKeyval_ != 0) {
    gtk_widget_remove_accelerator(widget_, menus_.AccelGroup(), installedKeyval_, installedMods_);
    if (!builtIn_) menus_.PageAcceleratorChanged(installedKeyval_, installedMods_, 0, GdkModifierType(0));
  }
  // A menu item destroys its submenu when it goes; the submenu's items may
  // live on, so the submenu is let go of first and ends with its own object.
  if (submenu_) gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget_), nullptr);
  // The accelerator label holds the item, so only destroying it ends the two.
  gtk_widget_destroy(widget_);
  g_object_unref(widget_);
  for (GtkWidget* part : {box_, mark_, label_, image_}) {
    if (part != nullptr) g_object_unref(part);
  }
}

void GtkMenuItemImpl::OnActivate(GtkMenuItem*, gpointer self) {
  auto* item = static_cast<GtkMenuItemImpl*>(self);
  if (item->showingState_) return;
  item->ShowState();  // a check item toggles itself; the registry decides
  if (item->submenu_ || item->action_ == MenuAction::None) return;
  auto keep = item->shared_from_this();
  if (MenuTarget* target = item->menus_.Target()) target->PerformMenuAction(item->action_, keep);
}

gboolean GtkMenuItemImpl::OnCanActivateAccel(GtkWidget*, guint, gpointer self) {
  // A key equivalent asks the delegate first, as a menu does before it
  // opens; a hidden item keeps its shortcut, an item outside the menu bar
  // (one whose menu was removed) has none.
  auto* item = static_cast<GtkMenuItemImpl*>(self);
  return item->IsInMenuBar() && item->Validate() ? TRUE : FALSE;
}

bool GtkMenuItemImpl::IsInMenuBar() const {
  const MenuPtr bar = menus_.MainMenu();
  // The walk is bounded in case menus were ever nested into a loop.
  MenuPtr menu = ParentMenu();
  for (int depth = 0; menu && depth < 64; ++depth) {
    if (menu == bar) return true;
    MenuItemPtr owner = std::static_pointer_cast<GtkMenuImpl>(menu)->Owner();
    menu = owner ? owner->ParentMenu() : nullptr;
  }
  return false;
}

bool GtkMenuItemImpl::Validate() {
  if (separator_) return false;
  MenuTarget* target = menus_.Target();
  const bool enabled = target != nullptr ? target->ValidateMenuItem(*this) : enabled_;
  gtk_widget_set_sensitive(widget_, enabled && enabled_);
  return enabled && enabled_;
}

void GtkMenuItemImpl::SetParentMenu(std::weak_ptr<GtkMenuImpl> menu) {
  parentMenu_ = std::move(menu);
  // Titles in the bar itself have no room kept for a check mark.
  auto parent = parentMenu_.lock();
  if (mark_ != nullptr) gtk_widget_set_visible(mark_, !(parent && GTK_IS_MENU_BAR(parent->Widget())));
}

void GtkMenuItemImpl::SetTitle(const std::string& title) {
  title_ = title;
  if (label_ != nullptr) gtk_label_set_text(GTK_LABEL(label_), title.c_str());
  ShowAccessibleName();
}

// The item's own box holds the check mark's label before the title's, and
// GTK names a menu item after the first label it finds: the name is set
// here instead, and follows every rename.
void GtkMenuItemImpl::ShowAccessibleName() {
  if (separator_) return;
  atk_object_set_name(gtk_widget_get_accessible(widget_), title_.c_str());
}

// Every item is a check item underneath; assistive technologies hear of a
// check item only once the item has been checked, and of a plain item
// before. An item with a submenu is a menu whatever it says here.
void GtkMenuItemImpl::ShowAccessibleRole() {
  if (separator_) return;
  atk_object_set_role(gtk_widget_get_accessible(widget_), checkable_ ? ATK_ROLE_CHECK_MENU_ITEM : ATK_ROLE_MENU_ITEM);
}

void GtkMenuItemImpl::SetKeyEquivalent(const std::string& key) {
  key_ = key;
  UpdateAccelerator();
}

void GtkMenuItemImpl::SetKeyEquivalentModifierMask(std::uint64_t mask) {
  mask_ = mask;
  UpdateAccelerator();
}

void GtkMenuItemImpl::UpdateAccelerator() {
  if (separator_) return;
  const guint oldKeyval = installedKeyval_;
  const GdkModifierType oldMods = installedMods_;
  if (installedKeyval_ != 0) {
    gtk_widget_remove_accelerator(widget_, menus_.AccelGroup(), installedKeyval_, installedMods_);
    installedKeyval_ = 0;
    installedMods_ = GdkModifierType(0);
  }
  const guint keyval = KeyvalForKeyEquivalent(key_);
  const GdkModifierType mods = GdkModifiersForMask(mask_);
  // The page's own item for a key wins over the shell's, which then shows
  // no shortcut either: one key, one item, one label.
  if (keyval != 0 && !(builtIn_ && menus_.PageHoldsAccelerator(keyval, mods))) {
    gtk_widget_add_accelerator(widget_, "activate", menus_.AccelGroup(), keyval, mods, GTK_ACCEL_VISIBLE);
    installedKeyval_ = keyval;
    installedMods_ = mods;
  }
  if (!builtIn_) menus_.PageAcceleratorChanged(oldKeyval, oldMods, installedKeyval_, installedMods_);
}

void GtkMenuItemImpl::ShowShortcut(guint keyval, GdkModifierType mods) {
  if (label_ != nullptr) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label_), keyval, mods);
}

void GtkMenuItemImpl::SetHidden(bool hidden) {
  hidden_ = hidden;
  gtk_widget_set_visible(widget_, !hidden);
}

void GtkMenuItemImpl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  gtk_widget_set_sensitive(widget_, enabled);
}

void GtkMenuItemImpl::SetState(int state) {
  state_ = state;
  ShowState();
}

void GtkMenuItemImpl::ShowState() {
  if (separator_) return;
  showingState_ = true;
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget_), state_ == kMenuItemStateOn);
  showingState_ = false;
  if (state_ != kMenuItemStateOff && !checkable_) {
    checkable_ = true;
    ShowAccessibleRole();
  }
  gtk_label_set_text(GTK_LABEL(mark_), state_ == kMenuItemStateOn ? "\u2713" : "");
}

void GtkMenuItemImpl::SetImage(const std::string& name) {
  if (separator_ || image_ != nullptr) return;
  for (const char* suffix : {".svg", ".png"}) {
    const std::string file = menus_.ImageFolder() + "/" + name + suffix;
    if (!g_file_test(file.c_str(), G_FILE_TEST_EXISTS)) continue;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_size(file.c_str(), 16, 16, nullptr);
    if (pixbuf == nullptr) continue;
    image_ = GTK_WIDGET(g_object_ref_sink(gtk_image_new_from_pixbuf(pixbuf)));
    g_object_unref(pixbuf);
    gtk_box_pack_start(GTK_BOX(box_), image_, FALSE, FALSE, 0);
    gtk_widget_show(image_);
    return;
  }
}

void GtkMenuItemImpl::SetSubmenu(MenuPtr submenu) {
  if (separator_) return;
  submenu_ = std::dynamic_pointer_cast<GtkMenuImpl>(submenu);
  if (submenu_) submenu_->SetOwner(weak_from_this());
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget_), submenu_ ? submenu_->Widget() : nullptr);
}

MenuItemPtr GtkMenuItemImpl::ParentItem() const {
  auto menu = parentMenu_.lock();
  return menu ? menu->Owner() : nullptr;
}

// ---- GtkMenus -----------------------------------------------------------------

GtkMenus::GtkMenus(std::string imageFolder)
    : accelGroup_(gtk_accel_group_new()),
      imageFolder_(std::move(imageFolder)),
      mainMenu_(std::make_shared<GtkMenuImpl>(*this, gtk_menu_bar_new(), "")) {
  // Items are check items so that any of them can be checked; the theme's
  // indicator is hidden and the item draws its own mark, which does not
  // depend on the icon theme.
  static const char kCss[] =
      "menubar > menuitem check, menu menuitem check { min-width: 0; min-height: 0; margin: 0; padding: 0;"
      " border: none; background: none; box-shadow: none; -gtk-icon-source: none; }"
      ".ostrel-check-mark { min-width: 14px; }";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, kCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

GtkMenus::~GtkMenus() {
  mainMenu_.reset();
  g_object_unref(accelGroup_);
}

MenuItemPtr GtkMenus::CreateItem(const std::string& title, MenuAction action, const std::string& keyEquivalent) {
  auto item = std::make_shared<GtkMenuItemImpl>(*this, false, title, action);
  item->SetKeyEquivalent(keyEquivalent);
  return item;
}

MenuItemPtr GtkMenus::CreateSeparator() { return std::make_shared<GtkMenuItemImpl>(*this, true, "", MenuAction::None); }

MenuPtr GtkMenus::CreateMenu(const std::string& title) {
  return std::make_shared<GtkMenuImpl>(*this, gtk_menu_new(), title);
}

GtkWidget* GtkMenus::MenuBarWidget() const { return mainMenu_->Widget(); }

void GtkMenus::PageAcceleratorChanged(guint oldKeyval, GdkModifierType oldMods, guint newKeyval,
                                      GdkModifierType newMods) {
  if (oldKeyval == newKeyval && oldMods == newMods) return;
  if (oldKeyval != 0) {
    auto it = pageAccelerators_.find({oldKeyval, oldMods});
    if (it != pageAccelerators_.end() && --it->second <= 0) pageAccelerators_.erase(it);
  }
  if (newKeyval != 0) ++pageAccelerators_[{newKeyval, newMods}];
  for (const auto& weak : builtIns_) {
    if (auto item = weak.lock()) item->UpdateAccelerator();
  }
}

bool GtkMenus::PageHoldsAccelerator(guint keyval, GdkModifierType mods) const {
  return pageAccelerators_.count({keyval, mods}) != 0;
}

namespace {

struct BuilderHandlers {
  std::map<GObject*, std::string> activate;
};

void RecordHandler(GtkBuilder*, GObject* object, const gchar* signal, const gchar* handler, GObject*, GConnectFlags,
                   gpointer data) {
  if (g_strcmp0(signal, "activate") == 0) static_cast<BuilderHandlers*>(data)->activate[object] = handler;
}

}  // namespace

bool GtkMenus::LoadMainMenu(const std::string& builderFile) {
  GtkBuilder* builder = gtk_builder_new();
  if (!gtk_builder_add_from_file(builder, builderFile.c_str(), nullptr)) {
    g_object_unref(builder);
    return false;
  }
  BuilderHandlers handlers;
  gtk_builder_connect_signals_full(builder, RecordHandler, &handlers);
  GObject* bar = gtk_builder_get_object(builder, "main-menu");
  const bool found = bar != nullptr && GTK_IS_MENU_SHELL(bar);
  if (found) {
    // The resource describes the menus; the shell makes its own items from it.
    std::function<void(GtkWidget*, const MenuPtr&)> copy = [&](GtkWidget* shell, const MenuPtr& into) {
      GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
      for (GList* child = children; child != nullptr; child = child->next) {
        GtkWidget* source = GTK_WIDGET(child->data);
        if (!GTK_IS_MENU_ITEM(source)) continue;
        MenuItemPtr item;
        if (GTK_IS_SEPARATOR_MENU_ITEM(source)) {
          item = CreateSeparator();
        } else {
          const gchar* label = gtk_menu_item_get_label(GTK_MENU_ITEM(source));
          auto handler = handlers.activate.find(G_OBJECT(source));
          const MenuAction action =
              handler != handlers.activate.end() ? ActionForHandler(handler->second) : MenuAction::None;
          item = CreateItem(label != nullptr ? label : "", action, "");
          auto builtIn = std::static_pointer_cast<GtkMenuItemImpl>(item);
          builtIn->MarkBuiltIn();
          builtIns_.push_back(builtIn);
        }
        const auto fields = NameFields(gtk_widget_get_name(source));
        if (auto tag = fields.find("tag"); tag != fields.end()) item->SetTag(std::stoi(tag->second));
        if (auto key = fields.find("key"); key != fields.end()) {
          item->SetKeyEquivalent(key->second);
          item->SetKeyEquivalentModifierMask(kModifierCommand);
        }
        guint shownKey = 0;
        GdkModifierType shownMods = GdkModifierType(0);
        if (auto shows = fields.find("shows"); shows != fields.end() &&
                                               ParseShownShortcut(shows->second, shownKey, shownMods)) {
          std::static_pointer_cast<GtkMenuItemImpl>(item)->ShowShortcut(shownKey, shownMods);
        }
        into->AddItem(item);
        if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(source))) {
          MenuPtr made = CreateMenu(item->Title());
          item->SetSubmenu(made);
          copy(submenu, made);
        }
      }
      g_list_free(children);
    };
    copy(GTK_WIDGET(bar), mainMenu_);
  }
  g_object_unref(builder);
  LogStartupPhase("menu bar");
  return found;
}

}  // namespace ostrel
