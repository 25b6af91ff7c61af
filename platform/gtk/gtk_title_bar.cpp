/*
 * Draws a window's title bar into one widget and turns pointer events on it into button reports,
 * window moves, maximizing and the window menu. Drawing reads the image names held per button tag,
 * while hit testing works from the strip's constants alone, so both must use the same geometry. A
 * press records either a button or a possible drag, and the later motion or release settles what
 * it was. Focus changes anywhere in the application lead, through one idle callback, to a report
 * of whether it is active. What a button does is left to the listener.
 */
#include "gtk_title_bar.h"

#include <cmath>

#include "gtk_desktop_services.h"
#include "gtk_title_bar_accessible.h"

namespace ostrel {
namespace {

constexpr double kStripY = kTrafficStripTop;

// Cairo's angles grow clockwise on screen because y points down: the first arc runs from the top
// to the right side, the second from the left side to the top. The bottom corners stay square, and
// the line between the two arcs comes from cairo_arc and cairo_close_path joining the points.
void RoundedTopRectangle(cairo_t* cr, double width, double height, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, width - radius, radius, radius, -M_PI / 2, 0);
  cairo_line_to(cr, width, height);
  cairo_line_to(cr, 0, height);
  cairo_arc(cr, radius, radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace

GtkTitleBar::GtkTitleBar(GtkWindow* window, std::string imagesDirectory)
    : window_(window), area_(NewTitleBarArea()), imagesDirectory_(std::move(imagesDirectory)) {
  // The area is kept until this object goes, even once GTK has destroyed it.
  g_object_ref_sink(area_);
  gtk_widget_set_size_request(area_, -1, kTitleBarHeight);
  gtk_widget_add_events(area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON1_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_ENTER_NOTIFY_MASK |
                                   GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  gtk_style_context_add_class(gtk_widget_get_style_context(area_), "titlebar");
  g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(area_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(area_, "enter-notify-event", G_CALLBACK(OnEnter), this);
  g_signal_connect(area_, "leave-notify-event", G_CALLBACK(OnLeave), this);
  g_signal_connect(area_, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(area_, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(window_, "notify::title", G_CALLBACK(OnTitleChanged), this);
  // Assistive technologies click the buttons through the area's accessible.
  SetTitleBarButtonHandler(area_, [this](int tag) { Activate(tag); });
  // GTK expects a custom title bar before the window is realized, so this object has to be built
  // before the window is first shown.
  gtk_window_set_titlebar(window_, area_);
  gtk_widget_show(area_);
  // Every window's activation counts, popups and dialogs too.
  focusInHook_ = g_signal_add_emission_hook(g_signal_lookup("focus-in-event", GTK_TYPE_WIDGET), 0, OnFocusEvent,
                                            this, nullptr);
  focusOutHook_ = g_signal_add_emission_hook(g_signal_lookup("focus-out-event", GTK_TYPE_WIDGET), 0, OnFocusEvent,
                                             this, nullptr);
}

// The emission hooks and signal handlers hold a bare pointer to this object, as does a pending
// idle callback, so all of them must go before the members do. The window has to be alive still,
// since its handlers are disconnected here.
GtkTitleBar::~GtkTitleBar() {
  g_signal_remove_emission_hook(g_signal_lookup("focus-in-event", GTK_TYPE_WIDGET), focusInHook_);
  g_signal_remove_emission_hook(g_signal_lookup("focus-out-event", GTK_TYPE_WIDGET), focusOutHook_);
  if (activityIdle_ != 0) g_source_remove(activityIdle_);
  g_signal_handlers_disconnect_by_data(window_, this);
  g_signal_handlers_disconnect_by_data(area_, this);
  // The window may keep the area a while longer.
  SetTitleBarButtonHandler(area_, nullptr);
  g_object_unref(area_);
  for (auto& [name, surface] : images_) {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
}

GdkRectangle GtkTitleBar::ButtonRect(int tag) {
  return {static_cast<int>(kTrafficStripX) + (tag - kCloseButtonTag) * kTrafficButtonSpacing, kTrafficStripTop,
          kTrafficButtonWidth, static_cast<int>(kTrafficStripHeight)};
}

// Answers 0 for a point on no button, including the gaps between buttons. Left and top edges count
// as inside, right and bottom edges do not, so a point belongs to one button at most while the
// spacing is no smaller than the button width.
int GtkTitleBar::ButtonAt(double x, double y) {
  if (y < kStripY || y >= kStripY + kTrafficStripHeight) return 0;
  for (int index = 0; index < 3; ++index) {
    const double left = kTrafficStripX + index * kTrafficButtonSpacing;
    if (x >= left && x < left + kTrafficButtonWidth) return kCloseButtonTag + index;
  }
  return 0;
}

bool GtkTitleBar::ApplicationIsActive() const {
  GList* windows = gtk_window_list_toplevels();
  bool active = false;
  for (GList* it = windows; it != nullptr && !active; it = it->next) active = gtk_window_is_active(GTK_WINDOW(it->data));
  // The list's windows carry no reference of the caller's, so only the list itself is freed.
  g_list_free(windows);
  return active;
}

void GtkTitleBar::SetButtonImage(int tag, const std::string& name) {
  auto& shown = shown_[tag];
  if (shown == name) return;
  shown = name;
  gtk_widget_queue_draw(area_);
}

cairo_surface_t* GtkTitleBar::Image(const std::string& name) {
  const bool sharp = gtk_widget_get_scale_factor(area_) >= 2;
  const std::string file = imagesDirectory_ + "/" + name + (sharp ? "@2x" : "") + ".png";
  // The cache key is the whole file name, so a window moved to a screen of another scale loads the
  // other file. A failed load is cached as null too and is not tried again.
  auto found = images_.find(file);
  if (found != images_.end()) return found->second;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // A missing image leaves the button without one.
    cairo_surface_destroy(surface);
    surface = nullptr;
  } else if (sharp) {
    // With a device scale of 2, a 28 pixel wide image covers 14 units, the same space as its plain
    // counterpart.
    cairo_surface_set_device_scale(surface, 2, 2);
  }
  images_[file] = surface;
  return surface;
}

void GtkTitleBar::DrawTitle(cairo_t* cr, int width) {
  const char* text = gtk_window_get_title(window_);
  std::string title = text != nullptr ? text : "";
  // The close button shows the edited mark already.
  const std::string mark = kEditedTitlePrefix;
  if (GtkDesktopServices::IsDocumentEdited(window_) && title.rfind(mark, 0) == 0) title.erase(0, mark.size());
  PangoLayout* layout = gtk_widget_create_pango_layout(area_, title.c_str());
  PangoFontDescription* font = pango_font_description_from_string("Sans 9");
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  // The strip's margin is taken off both sides so that the title is centred on the whole bar. If
  // the margin came to 70, a bar 400 wide would leave 260, from 70 to 330.
  const int room = width - 2 * static_cast<int>(kTrafficStripX + kTrafficStripWidth + 8);
  // Pango reads a width of -1 as no limit, so a bar too narrow for the title is held at 0 rather
  // than going negative.
  pango_layout_set_width(layout, std::max(room, 0) * PANGO_SCALE);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  int textWidth = 0, textHeight = 0;
  pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
  const float* colour = ApplicationIsActive() ? kTitleTextActive : kTitleTextInactive;
  cairo_set_source_rgba(cr, colour[0], colour[1], colour[2], colour[3]);
  cairo_move_to(cr, kTrafficStripX + kTrafficStripWidth + 8, std::floor((kTitleBarHeight - textHeight) / 2.0));
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

gboolean GtkTitleBar::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  auto* bar = static_cast<GtkTitleBar*>(self);
  const int width = gtk_widget_get_allocated_width(bar->area_);
  const int height = gtk_widget_get_allocated_height(bar->area_);
  cairo_save(cr);
  // The source operator replaces what is there instead of blending, which clears the corners that
  // the rounded clip leaves unpainted below.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  RoundedTopRectangle(cr, width, height, kTitleBarCornerRadius);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, kTitleBarFill[0], kTitleBarFill[1], kTitleBarFill[2], kTitleBarFill[3]);
  cairo_paint(cr);
  bar->DrawTitle(cr, width);
  for (const auto& [tag, name] : bar->shown_) {
    cairo_surface_t* image = name.empty() ? nullptr : bar->Image(name);
    if (image == nullptr) continue;
    cairo_set_source_surface(cr, image, kTrafficStripX + (tag - kCloseButtonTag) * kTrafficButtonSpacing, kStripY);
    cairo_paint(cr);
  }
  return TRUE;
}

// Only a change is reported, so repeated motion inside the strip gives the listener one entry and,
// later, one exit.
void GtkTitleBar::SetHover(bool inside) {
  if (inside == hover_) return;
  hover_ = inside;
  if (listener_ == nullptr) return;
  if (inside) {
    listener_->StripEntered();
  } else {
    listener_->StripExited();
  }
}

// Unlike ButtonAt, this counts the gaps between buttons as inside, so moving from one button to
// the next does not end the hover.
bool GtkTitleBar::InStrip(double x, double y) {
  return x >= kTrafficStripX && x < kTrafficStripX + kTrafficStripWidth && y >= kStripY &&
         y < kStripY + kTrafficStripHeight;
}

gboolean GtkTitleBar::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  auto* bar = static_cast<GtkTitleBar*>(self);
  // A small movement keeps the press a possible click. With a threshold of 8, a press at x 100 is
  // still pending at 103 and becomes a move at 120; the flag is cleared first so that one press
  // starts one move.
  if (bar->dragPending_ && (event->state & GDK_BUTTON1_MASK) != 0 &&
      gtk_drag_check_threshold(bar->area_, static_cast<gint>(bar->dragFrom_.first),
                               static_cast<gint>(bar->dragFrom_.second), static_cast<gint>(event->x),
                               static_cast<gint>(event->y))) {
    bar->dragPending_ = false;
    gtk_window_begin_move_drag(bar->window_, GDK_BUTTON_PRIMARY, static_cast<gint>(event->x_root),
                               static_cast<gint>(event->y_root), event->time);
    return TRUE;
  }
  bar->SetHover(InStrip(event->x, event->y));
  return FALSE;
}

gboolean GtkTitleBar::OnEnter(GtkWidget*, GdkEventCrossing* event, gpointer self) {
  // The pointer may arrive straight over the strip, with no motion after.
  if (event->mode == GDK_CROSSING_NORMAL) static_cast<GtkTitleBar*>(self)->SetHover(InStrip(event->x, event->y));
  return FALSE;
}

gboolean GtkTitleBar::OnLeave(GtkWidget*, GdkEventCrossing* event, gpointer self) {
  // A grab during a press also sends a leave; the strip is left only for real.
  if (event->mode == GDK_CROSSING_NORMAL) static_cast<GtkTitleBar*>(self)->SetHover(false);
  return FALSE;
}

gboolean GtkTitleBar::OnPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* bar = static_cast<GtkTitleBar*>(self);
  // The listener may drop the last owner of this object during its call, and pressActed_ is
  // written after that call returns.
  auto keep = bar->weak_from_this().lock();
  const int tag = ButtonAt(event->x, event->y);
  if (event->button == GDK_BUTTON_PRIMARY && tag != 0) {
    // GDK sends a double click as an extra event after the second plain press. It is swallowed
    // here so that it neither counts as another press nor maximizes the window.
    if (event->type != GDK_BUTTON_PRESS) return TRUE;
    bar->pressedTag_ = tag;
    // A press that acted at once is no click when it ends.
    bar->pressActed_ = bar->listener_ != nullptr && bar->listener_->ButtonPressed(tag);
    return TRUE;
  }
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(bar->window_));
  if (event->button == GDK_BUTTON_PRIMARY && event->type == GDK_2BUTTON_PRESS) {
    // The second plain press has just armed a drag again, which must not start once the window
    // changes size.
    bar->dragPending_ = false;
    if (gtk_window_is_maximized(bar->window_)) {
      gtk_window_unmaximize(bar->window_);
    } else {
      gtk_window_maximize(bar->window_);
    }
    return TRUE;
  }
  if (event->button == GDK_BUTTON_PRIMARY && event->type == GDK_BUTTON_PRESS) {
    // The move starts once the pointer has moved, so that a second press
    // still reaches the title bar as a double click.
    bar->dragFrom_ = {event->x, event->y};
    bar->dragPending_ = true;
    return TRUE;
  }
  if (event->button == GDK_BUTTON_SECONDARY && event->type == GDK_BUTTON_PRESS && window != nullptr) {
    gdk_window_show_window_menu(window, reinterpret_cast<GdkEvent*>(event));
    return TRUE;
  }
  return FALSE;
}

gboolean GtkTitleBar::OnRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* bar = static_cast<GtkTitleBar*>(self);
  auto keep = bar->weak_from_this().lock();
  if (event->button == GDK_BUTTON_PRIMARY) bar->dragPending_ = false;
  const int tag = bar->pressedTag_;
  if (tag == 0 || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  // Cleared before the listener runs, so a nested event finds no press in progress.
  bar->pressedTag_ = 0;
  // A click needs the release on the button that was pressed: pressing one and letting go over its
  // neighbour still reports the release, with click false.
  const bool click = !bar->pressActed_ && ButtonAt(event->x, event->y) == tag;
  if (bar->listener_ != nullptr) bar->listener_->ButtonReleased(tag, click);
  return TRUE;
}

void GtkTitleBar::Activate(int tag) {
  auto keep = weak_from_this().lock();
  if (listener_ != nullptr) listener_->ButtonActivated(tag);
}

void GtkTitleBar::OnTitleChanged(GObject*, GParamSpec*, gpointer self) {
  gtk_widget_queue_draw(static_cast<GtkTitleBar*>(self)->area_);
}

gboolean GtkTitleBar::OnFocusEvent(GSignalInvocationHint*, guint, const GValue* values, gpointer self) {
  auto* bar = static_cast<GtkTitleBar*>(self);
  GObject* target = static_cast<GObject*>(g_value_get_object(&values[0]));
  // Only top-level windows change the application's activity; the window
  // updates its state after the event, so the report waits for it.
  if (GTK_IS_WINDOW(target) && bar->activityIdle_ == 0) {
    bar->activityIdle_ = g_idle_add(ReportActivity, bar);
  }
  // Returning TRUE keeps the emission hook installed; FALSE would remove it after the first event.
  return TRUE;
}

gboolean GtkTitleBar::ReportActivity(gpointer self) {
  auto* bar = static_cast<GtkTitleBar*>(self);
  // The id is cleared before the listener runs, so a focus change during the call can queue a new
  // report and the destructor does not remove a source that is already ending.
  bar->activityIdle_ = 0;
  auto keep = bar->weak_from_this().lock();
  if (bar->listener_ != nullptr) {
    if (bar->ApplicationIsActive()) {
      bar->listener_->WindowBecameActive();
    } else {
      bar->listener_->WindowResignedActive();
    }
  }
  gtk_widget_queue_draw(bar->area_);
  return G_SOURCE_REMOVE;
}

}  // namespace ostrel
