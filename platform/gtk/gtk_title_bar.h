// The main window's own title bar on GTK: a drawing area set as the
// window's titlebar widget (client-side decoration). It paints the fill,
// the rounded top corners, the title and the button strip, reports the
// pointer and the buttons to its listener, moves the window on drag,
// maximizes it on a double click and opens the window menu on a right
// click. The edges still resize the window through GTK's own decoration.
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/desktop/title_bar.h"

namespace ostrel {

inline constexpr int kTitleBarHeight = 22;
// Button cells inside the strip, from its left edge.
inline constexpr int kTrafficButtonWidth = 14;
inline constexpr int kTrafficButtonSpacing = 20;
// The strip's top edge: its bottom lies one point above the content.
inline constexpr int kTrafficStripTop = kTitleBarHeight - 1 - static_cast<int>(kTrafficStripHeight);

class GtkTitleBar : public TitleBar, public std::enable_shared_from_this<GtkTitleBar> {
 public:
  // Installs the title bar on `window`; images come from `imagesDirectory`.
  GtkTitleBar(GtkWindow* window, std::string imagesDirectory);
  ~GtkTitleBar() override;

  void SetListener(TitleBarListener* listener) override { listener_ = listener; }
  void SetButtonImage(int tag, const std::string& name) override;
  bool ApplicationIsActive() const override;

  GtkWidget* Widget() const { return area_; }
  // The button under a point of the title bar, or 0.
  static int ButtonAt(double x, double y);
  // Where a button lies in the title bar.
  static GdkRectangle ButtonRect(int tag);
  static bool InStrip(double x, double y);

 private:
  static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
  static gboolean OnEnter(GtkWidget*, GdkEventCrossing* event, gpointer self);
  static gboolean OnLeave(GtkWidget*, GdkEventCrossing* event, gpointer self);
  static gboolean OnPress(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean OnRelease(GtkWidget*, GdkEventButton* event, gpointer self);
  static void OnTitleChanged(GObject*, GParamSpec*, gpointer self);
  static gboolean OnFocusEvent(GSignalInvocationHint*, guint, const GValue*, gpointer self);
  static gboolean ReportActivity(gpointer self);
  void Activate(int tag);
  void SetHover(bool inside);
  cairo_surface_t* Image(const std::string& name);
  void DrawTitle(cairo_t* cr, int width);

  GtkWindow* window_;
  GtkWidget* area_;
  std::string imagesDirectory_;
  TitleBarListener* listener_ = nullptr;
  std::map<int, std::string> shown_;
  std::map<std::string, cairo_surface_t*> images_;
  bool hover_ = false;
  int pressedTag_ = 0;
  bool pressActed_ = false;
  bool dragPending_ = false;
  std::pair<double, double> dragFrom_;
  gulong focusInHook_ = 0;
  gulong focusOutHook_ = 0;
  guint activityIdle_ = 0;
};

}  // namespace ostrel
