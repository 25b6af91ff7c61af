/*
 * Runs the application's toplevel windows on GTK and keeps the registry that finds them. The
 * window system creates a window and registers it under its GTK widget; GTK's signals then reach
 * the window object, which passes closing and activation to its delegate and records its frame.
 * When GTK destroys the widget, the object marks itself closed, gives back the menu bar, tells the
 * delegate and leaves the registry. Code that still holds the object may go on calling it, since
 * the closed mark turns calls that would touch the window into no-ops. Placement, transparency and
 * frame saving share one stored frame.
 */
#include "gtk_window.h"

#include <cmath>

#include <webkit2/webkit2.h>

#include "gtk_escape_closes.h"
#include "gtk_keyboard.h"
#include "gtk_page_keys.h"
#include "gtk_tab_keys.h"
#include "platform/linux/saved_frame.h"
#include "platform/linux/startup_timing.h"

namespace ostrel {
namespace {

// Where a window that must not be seen is mapped on a display without a
// compositor. X positions are 16-bit device pixels and GDK multiplies by the
// scale factor: this spot stays in range up to a scale of 4 (-32000 wrapped
// round to the visible screen at 2).
constexpr int kOffScreen = -8000;

}  // namespace

GtkAppWindow::GtkAppWindow(GtkWindowSystem& system, const Rect& contentRect)
    : system_(system),
      window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      outer_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      content_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      frame_(contentRect) {
  // The window object keeps its widgets until it goes, even once GTK has
  // destroyed them, so that a late call finds a widget and not freed memory.
  g_object_ref(window_);
  // New boxes are floating; sinking them here makes this object an owner, where otherwise the
  // container would be the sole one. The toplevel is not floating, so a plain reference does for
  // it.
  g_object_ref_sink(outer_);
  g_object_ref_sink(content_);
  gtk_window_set_title(window_, g_get_application_name());
  gtk_style_context_add_class(gtk_widget_get_style_context(content_), "ostrel-content");
  // Content is packed from the end and a menu bar from the start, so the bar lands above the
  // content whenever it is added.
  gtk_box_pack_end(GTK_BOX(outer_), content_, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window_), outer_);
  gtk_widget_show(outer_);
  gtk_widget_show(content_);
  // The cast drops the fraction before the lower bound applies: 0.6 becomes 0 and then 1. A
  // negative size would otherwise tell GTK to unset the default.
  gtk_window_set_default_size(window_, std::max(1, static_cast<int>(frame_.width)),
                              std::max(1, static_cast<int>(frame_.height)));
  // The handlers receive a bare `this`, so the destructor has to disconnect them before the object
  // goes.
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(OnDestroy), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(window_, "notify::is-active", G_CALLBACK(OnActiveChanged), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
}

// The timer and the signal handlers hold a bare pointer to this object and go first. The menu bar
// and the accelerators are detached while window_ is still referenced. After OnDestroy these steps
// find nothing left to do.
GtkAppWindow::~GtkAppWindow() {
  if (saveTimer_ != 0) g_source_remove(saveTimer_);
  g_signal_handlers_disconnect_by_data(window_, this);
  TakeBackMenuBar();
  SetClosesOnEscape(false);
  g_object_unref(content_);
  g_object_unref(outer_);
  g_object_unref(window_);
}

// Replaces an earlier bar and its accelerators. Neither argument may be null here. The references
// taken let TakeBackMenuBar detach both later, whatever the application has released by then.
void GtkAppWindow::SetMenuBar(GtkWidget* menuBar, GtkAccelGroup* accelerators) {
  if (closed_) return;
  TakeBackMenuBar();
  gtk_window_add_accel_group(window_, accelerators);
  gtk_box_pack_start(GTK_BOX(outer_), menuBar, FALSE, FALSE, 0);
  gtk_widget_show(menuBar);
  menuBar_ = GTK_WIDGET(g_object_ref(menuBar));
  accelerators_ = GTK_ACCEL_GROUP(g_object_ref(accelerators));
}

// For a window with shortcuts but no bar: a bar set earlier is taken out as well. Null changes
// nothing and does not clear the present group.
void GtkAppWindow::SetAccelerators(GtkAccelGroup* accelerators) {
  if (closed_ || accelerators == nullptr) return;
  TakeBackMenuBar();
  gtk_window_add_accel_group(window_, accelerators);
  accelerators_ = GTK_ACCEL_GROUP(g_object_ref(accelerators));
}

void GtkAppWindow::TakeBackMenuBar() {
  // The menu bar and its menus belong to the application, not the window:
  // they leave it before its destruction would reach them.
  if (menuBar_ != nullptr) {
    // The bar may have been put into another container meanwhile; removing it from a box that is
    // not its parent would be an error in GTK.
    if (gtk_widget_get_parent(menuBar_) == outer_) gtk_container_remove(GTK_CONTAINER(outer_), menuBar_);
    g_object_unref(menuBar_);
    menuBar_ = nullptr;
  }
  // The fields are reset after release, so the method can be called again from the destructor
  // after OnDestroy has used it.
  if (accelerators_ != nullptr) {
    gtk_window_remove_accel_group(window_, accelerators_);
    g_object_unref(accelerators_);
    accelerators_ = nullptr;
  }
}

// FALSE lets GTK go on to destroy the window, which leads to OnDestroy; TRUE keeps it open.
// Without a delegate the window closes. The extra reference keeps the object alive if the delegate
// lets go of it during the call.
gboolean GtkAppWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkAppWindow*>(self);
  auto keep = window->shared_from_this();
  const bool mayClose = !window->delegate_ || window->delegate_->WindowShouldClose(*window);
  return mayClose ? FALSE : TRUE;
}

void GtkAppWindow::OnDestroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<GtkAppWindow*>(self);
  // Unregister below can drop the last other reference, and the object must outlast this handler.
  auto keep = window->shared_from_this();
  // Set before the delegate is told, so calls it makes back into the window no longer touch the
  // dying widget.
  window->closed_ = true;
  window->TakeBackMenuBar();
  window->SetClosesOnEscape(false);
  if (window->saveTimer_ != 0) {
    g_source_remove(window->saveTimer_);
    window->saveTimer_ = 0;
  }
  // The delegate hears of the closing while the window is still registered, so it can still be
  // looked up; Unregister may run the last-window callback and therefore comes after.
  if (window->delegate_) window->delegate_->WindowWillClose(*window);
  window->system_.Unregister(window->window_);
}

// Keeps frame_ in step with the user's moves and resizes. The cut lies at -4000, half the
// off-screen spot: a window reported at x = -7990 is skipped, while one on a monitor to the left
// at x = -1920 is recorded. FALSE lets GTK's own handling continue.
gboolean GtkAppWindow::OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto* window = static_cast<GtkAppWindow*>(self);
  // Moves to the off-screen spot are not the user's frame.
  if (event->x <= kOffScreen / 2 || event->y <= kOffScreen / 2) return FALSE;
  // The event's geometry is the toolkit window's, which with the shell's own
  // title bar includes the shadow around it; the frame is kept in the terms
  // the window is moved and resized in, so that a restored frame is the
  // frame that was saved.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  gtk_window_get_position(window->window_, &x, &y);
  gtk_window_get_size(window->window_, &width, &height);
  window->frame_ = Rect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
                        static_cast<double>(height)};
  window->SaveFrameSoon();
  return FALSE;
}

void GtkAppWindow::OnActiveChanged(GObject*, GParamSpec*, gpointer self) {
  auto* window = static_cast<GtkAppWindow*>(self);
  // Once the window is closed, the delegate gets no further key changes.
  if (!window->delegate_ || window->closed_) return;
  auto keep = window->shared_from_this();
  if (gtk_window_is_active(window->window_)) {
    window->delegate_->WindowDidBecomeKey(*window);
  } else {
    window->delegate_->WindowDidResignKey(*window);
  }
}

// Menus get a Tab key first, then the shortcut chooser is consulted, and the rest goes through
// DeliverKeyToPageFirst. TRUE ends GTK's handling of the key.
gboolean GtkAppWindow::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* window = static_cast<GtkAppWindow*>(self);
  // A Tab key that a menu item takes is consumed: the page never sees it.
  if (OfferTabKeyToMenus(window->window_, event)) return TRUE;
  const auto& chooser = window->system_.GetEditingShortcuts();
  if (!chooser) return DeliverKeyToPageFirst(window->window_, event) ? TRUE : FALSE;
  KeyEvent key;
  key.modifierFlags = ModifierFlagsFromGdkState(event->state);
  const gunichar character = gdk_keyval_to_unicode(gdk_keyval_to_lower(event->keyval));
  // Keys without a character, such as the arrows, leave the string empty. Lowering the key value
  // first makes Shift+Z arrive as "z", with the modifiers passed separately.
  if (character != 0) {
    gchar utf8[8] = {};
    // The conversion writes no terminator, so the returned length decides how many bytes are
    // taken: 1 for "z", 2 for "é".
    key.charactersIgnoringModifiers.assign(utf8, g_unichar_to_utf8(character, utf8));
  }
  const EditingAction action = chooser(key, gtk_window_get_focus(window->window_) == nullptr);
  // Web views and text widgets carry out these keys themselves; acting on
  // them here as well would paste twice. Only a window without a focused
  // widget is acted on.
  if (gtk_window_get_focus(window->window_) == nullptr) window->PerformEditingAction(action);
  // The key is dispatched normally in every case: to a focused page before
  // the menus.
  return DeliverKeyToPageFirst(window->window_, event) ? TRUE : FALSE;
}

// Acts on a focused text entry or web view; with another widget focused, or none, it turns to the
// first child of the content box and does nothing unless that is a web view.
void GtkAppWindow::PerformEditingAction(EditingAction action) {
  if (action == EditingAction::None || closed_) return;
  GtkWidget* target = gtk_window_get_focus(window_);
  if (target != nullptr && GTK_IS_EDITABLE(target)) {
    switch (action) {
      case EditingAction::Cut: gtk_editable_cut_clipboard(GTK_EDITABLE(target)); break;
      case EditingAction::Copy: gtk_editable_copy_clipboard(GTK_EDITABLE(target)); break;
      case EditingAction::Paste: gtk_editable_paste_clipboard(GTK_EDITABLE(target)); break;
      // An end of -1 means the end of the text.
      case EditingAction::SelectAll: gtk_editable_select_region(GTK_EDITABLE(target), 0, -1); break;
      // GTK's entries keep no undo history.
      case EditingAction::Undo:
      case EditingAction::Redo:
      case EditingAction::None: break;
    }
    return;
  }
  if (target == nullptr || !WEBKIT_IS_WEB_VIEW(target)) {
    // Nothing focused: the window's own page.
    GList* children = gtk_container_get_children(GTK_CONTAINER(content_));
    target = children != nullptr ? GTK_WIDGET(children->data) : nullptr;
    // Frees the list alone; the widget in `target` still belongs to the container.
    g_list_free(children);
  }
  if (target == nullptr || !WEBKIT_IS_WEB_VIEW(target)) return;
  // Indexed by the numeric value of EditingAction, so the order must match that enum. The null
  // entry for None is never reached, as None returns at the top.
  static const char* const kCommands[] = {nullptr,
                                          WEBKIT_EDITING_COMMAND_SELECT_ALL,
                                          WEBKIT_EDITING_COMMAND_COPY,
                                          WEBKIT_EDITING_COMMAND_PASTE,
                                          WEBKIT_EDITING_COMMAND_CUT,
                                          WEBKIT_EDITING_COMMAND_UNDO,
                                          WEBKIT_EDITING_COMMAND_REDO};
  webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(target), kCommands[static_cast<int>(action)]);
}

// Gathers a burst of changes into one write. The timer is not restarted by later changes, and the
// frame is read when it fires: moves at 0, 100 and 300 ms give one write at 400 ms, holding the
// frame of the last. Without an autosave name nothing is stored.
void GtkAppWindow::SaveFrameSoon() {
  if (autosaveName_.empty() || saveTimer_ != 0) return;
  saveTimer_ = g_timeout_add(400, [](gpointer self) {
    auto* window = static_cast<GtkAppWindow*>(self);
    // Returning G_SOURCE_REMOVE ends this source, so its id is forgotten first; otherwise the next
    // change would start no timer and a later g_source_remove would name a dead source.
    window->saveTimer_ = 0;
    window->system_.Defaults().SetString(SavedFrameKey(window->autosaveName_), FrameToString(window->frame_));
    return G_SOURCE_REMOVE;
  }, this);
}

// Goes through the delete event, as the window manager's close button does, so the delegate can
// still refuse in OnDelete.
void GtkAppWindow::PerformClose() {
  if (!closed_) gtk_window_close(window_);
}

// Without a compositor opacity has no effect, so a transparent window is moved out of sight
// instead. OnConfigure ignores that move, which leaves the real position in frame_ for the way
// back.
void GtkAppWindow::PlaceWindow() {
  if (IsTransparent() && !system_.IsComposited()) {
    gtk_window_move(window_, kOffScreen, kOffScreen);
  } else {
    gtk_window_move(window_, static_cast<int>(frame_.x), static_cast<int>(frame_.y));
  }
}

void GtkAppWindow::MakeKeyAndOrderFront() {
  if (closed_) return;
  // Placed before it is presented, so that a window meant to be unseen does not first appear on
  // the screen.
  PlaceWindow();
  gtk_window_present(window_);
}

void GtkAppWindow::SetTitle(const std::string& title) {
  if (!closed_) gtk_window_set_title(window_, title.c_str());
}

void GtkAppWindow::SetMinSize(double width, double height) {
  if (closed_) return;
  GdkGeometry hints{};
  hints.min_width = static_cast<int>(width);
  hints.min_height = static_cast<int>(height);
  gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
}

void GtkAppWindow::SetBackgroundColor(const Color& color) {
  if (closed_) return;
  const GdkRGBA rgba{color.red, color.green, color.blue, color.alpha};
  gchar* css = g_strdup_printf("window, .ostrel-content { background-color: %s; }", gdk_rgba_to_string(&rgba));
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window_)), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // A provider added to one style context does not reach the child widgets, so the content box
  // needs it too. Both contexts keep their own reference to it.
  gtk_style_context_add_provider(gtk_widget_get_style_context(content_), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
  g_free(css);
}

// A missing or unreadable saved frame leaves the present one, but the name still counts for later
// saves. The size is applied at once; a window not yet shown takes the saved position when
// MakeKeyAndOrderFront places it.
void GtkAppWindow::SetFrameAutosaveName(const std::string& name) {
  autosaveName_ = name;
  const std::optional<std::string> saved = system_.Defaults().GetString(SavedFrameKey(name));
  const std::optional<Rect> frame = saved ? FrameFromString(*saved) : std::nullopt;
  if (!frame) return;
  frame_ = *frame;
  if (!closed_) gtk_window_resize(window_, static_cast<int>(frame_.width), static_cast<int>(frame_.height));
}

void GtkAppWindow::SetContentViewHidden(bool hidden) {
  // Hiding the view would take its size from the page; it is made
  // transparent instead.
  if (!closed_) gtk_widget_set_opacity(content_, hidden ? 0.0 : 1.0);
}

// The value is kept in either case, but its effect depends on the display: real opacity with a
// compositor, otherwise a move on or off the screen. An unmapped window is left alone, since
// MakeKeyAndOrderFront will place it.
void GtkAppWindow::SetAlphaValue(double alpha) {
  alpha_ = alpha;
  if (closed_) return;
  if (system_.IsComposited()) {
    gtk_widget_set_opacity(GTK_WIDGET(window_), alpha);
  } else if (gtk_widget_get_mapped(GTK_WIDGET(window_))) {
    PlaceWindow();
  }
}

void GtkAppWindow::RequestUserAttention() {
  if (!closed_) gtk_window_set_urgency_hint(window_, TRUE);
}
void GtkAppWindow::CancelUserAttention() {
  if (!closed_) gtk_window_set_urgency_hint(window_, FALSE);
}
// With no widget focused, OnKeyPress carries out editing shortcuts itself instead of leaving them
// to the widget.
void GtkAppWindow::ClearFirstResponder() {
  if (!closed_) gtk_window_set_focus(window_, nullptr);
}

void GtkAppWindow::SetResizable(bool resizable) {
  resizable_ = resizable;
  if (closed_) return;
  gtk_window_set_resizable(window_, resizable);
  ApplyWindowFunctions();
}

void GtkAppWindow::SetMinimizable(bool minimizable) {
  minimizable_ = minimizable;
  if (!closed_) ApplyWindowFunctions();
}

// A non-null escapeAccelerators_ is itself the "on" state, so repeating a setting does nothing. A
// closed window refuses to turn it on but can still turn it off, which OnDestroy relies on.
void GtkAppWindow::SetClosesOnEscape(bool closes) {
  if (closes == (escapeAccelerators_ != nullptr)) return;
  if (closes) {
    if (closed_) return;
    escapeAccelerators_ = NewEscapeClosesAccelerators();
    gtk_window_add_accel_group(window_, escapeAccelerators_);
  } else {
    gtk_window_remove_accel_group(window_, escapeAccelerators_);
    g_clear_object(&escapeAccelerators_);
  }
}

// GTK has no minimizable flag; the window manager is told which functions
// the window offers.
void GtkAppWindow::ApplyWindowFunctions() {
  // The functions are set on the GDK window, which exists only after realizing; this lets them be
  // chosen before the window is shown.
  gtk_widget_realize(GTK_WIDGET(window_));
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window_));
  if (gdkWindow == nullptr) return;
  // GDK_FUNC_ALL is passed alone because, next to it, the other bits would mean functions to take
  // away.
  if (resizable_ && minimizable_) {
    gdk_window_set_functions(gdkWindow, GDK_FUNC_ALL);
    return;
  }
  // Moving and closing are offered in every case. A window that can be minimized but not resized
  // gets MOVE, CLOSE and MINIMIZE, and no maximizing.
  int functions = GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
  if (resizable_) functions |= GDK_FUNC_RESIZE | GDK_FUNC_MAXIMIZE;
  if (minimizable_) functions |= GDK_FUNC_MINIMIZE;
  gdk_window_set_functions(gdkWindow, static_cast<GdkWMFunction>(functions));
}

// The handle must be 0 or point to a live object, as the type check reads its memory. A widget
// outside any window has a toplevel that is no GtkWindow, and this, like an unregistered window,
// gives null.
std::shared_ptr<Window> GtkWindowSystem::WindowForView(ViewHandle view) {
  if (view == 0) return nullptr;
  auto* widget = reinterpret_cast<GtkWidget*>(view);
  if (!GTK_IS_WIDGET(widget)) return nullptr;
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  auto it = GTK_IS_WINDOW(top) ? windows_.find(GTK_WINDOW(top)) : windows_.end();
  return it != windows_.end() ? it->second : nullptr;
}

// Gives the work area, which leaves out panels and docks. Some displays name no primary monitor,
// so the first one stands in; with no display or monitor the result is an empty rectangle, which
// CreatePopupWindow checks for.
Rect GtkWindowSystem::MainScreenVisibleFrame() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return {};
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return {};
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return Rect{static_cast<double>(area.x), static_cast<double>(area.y), static_cast<double>(area.width),
              static_cast<double>(area.height)};
}

std::shared_ptr<Window> GtkWindowSystem::CreateMainWindow(const Rect& contentRect) {
  auto window = std::make_shared<GtkAppWindow>(*this, contentRect);
  Register(window->Widget(), window);
  LogStartupPhase("window");
  return window;
}

std::shared_ptr<GtkAppWindow> GtkWindowSystem::CreatePopupWindow(const Rect& frame) {
  Rect placed = frame;
  // One unusable side replaces both: a request for 300 by 0 becomes 800 by 600.
  if (placed.width <= 0 || placed.height <= 0) {
    placed.width = 800;
    placed.height = 600;
  }
  // Kept on the screen where it fits there, as a window manager would.
  const Rect screen = MainScreenVisibleFrame();
  // The upper bound applies first and the screen's own edge last. On a screen 1920 wide starting
  // at 0, a popup 800 wide asked for at x = 1500 moves to 1120; one 2000 wide would get -80 and is
  // set to 0, so its left edge stays visible.
  if (screen.width > 0 && screen.height > 0) {
    placed.x = std::max(screen.x, std::min(placed.x, screen.x + screen.width - placed.width));
    placed.y = std::max(screen.y, std::min(placed.y, screen.y + screen.height - placed.height));
  }
  auto window = std::make_shared<GtkAppWindow>(*this, placed);
  gtk_window_move(window->Widget(), static_cast<int>(placed.x), static_cast<int>(placed.y));
  // With no popup group set this does nothing, and the popup has no menu shortcuts.
  window->SetAccelerators(popupAccelerators_);
  Register(window->Widget(), window);
  return window;
}

GtkWindowSystem::~GtkWindowSystem() {
  if (popupAccelerators_ != nullptr) g_object_unref(popupAccelerators_);
}

// The new group is referenced before the old one is released, so passing the same group again
// cannot free it. Popups already open keep the group they were given.
void GtkWindowSystem::SetPopupAccelerators(GtkAccelGroup* accelerators) {
  if (accelerators != nullptr) g_object_ref(accelerators);
  if (popupAccelerators_ != nullptr) g_object_unref(popupAccelerators_);
  popupAccelerators_ = accelerators;
}

// When no window is active, for instance while another application has the focus, the first
// registered one is returned; null means that there are no windows.
std::shared_ptr<GtkAppWindow> GtkWindowSystem::KeyWindow() const {
  for (const auto& [widget, window] : windows_) {
    if (gtk_window_is_active(widget)) return window;
  }
  return windows_.empty() ? nullptr : windows_.begin()->second;
}

bool GtkWindowSystem::IsComposited() const {
  GdkScreen* screen = gdk_screen_get_default();
  return screen != nullptr && gdk_screen_is_composited(screen);
}

// Erasing can drop the last reference to the window object, which is why OnDestroy holds one of
// its own. The callback runs after the erase, when the registry is already empty.
void GtkWindowSystem::Unregister(GtkWindow* widget) {
  windows_.erase(widget);
  if (windows_.empty() && lastWindowClosed_) lastWindowClosed_();
}

}  // namespace ostrel
