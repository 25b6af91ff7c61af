// Top-level windows on GTK. A transparent window needs a compositor; where
// the display has none (Xvfb, some desktops) a window kept transparent is
// mapped off-screen instead, which keeps its real size for the page.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/key_event.h"
#include "platform/desktop/user_defaults.h"
#include "platform/desktop/window.h"

namespace ostrel {

class GtkWindowSystem;

class GtkAppWindow : public Window, public std::enable_shared_from_this<GtkAppWindow> {
 public:
  GtkAppWindow(GtkWindowSystem& system, const Rect& contentRect);
  ~GtkAppWindow() override;

  GtkWindow* Widget() const { return window_; }

  std::shared_ptr<WindowDelegate> GetDelegate() const override { return delegate_; }
  void SetDelegate(std::shared_ptr<WindowDelegate> delegate) override { delegate_ = std::move(delegate); }
  void PerformClose() override;
  void MakeKeyAndOrderFront() override;
  void SetTitle(const std::string& title) override;
  void SetMinSize(double width, double height) override;
  void SetBackgroundColor(const Color& color) override;
  void SetFrameAutosaveName(const std::string& name) override;
  Rect GetContentRect() const override { return frame_; }
  ViewHandle ContentView() const override { return reinterpret_cast<ViewHandle>(content_); }
  void SetContentViewHidden(bool hidden) override;
  void SetAlphaValue(double alpha) override;
  void RequestUserAttention() override;
  void CancelUserAttention() override;
  void ClearFirstResponder() override;
  void SetResizable(bool resizable) override;
  void SetMinimizable(bool minimizable) override;
  void PerformEditingAction(EditingAction action) override;
  void PerformMiniaturize() override;
  void PerformZoom() override;
  bool IsDocumentEdited() const override;
  std::shared_ptr<TitleBar> InstallCustomTitleBar(const std::string& imagesDirectory) override;
  // Puts a menu bar above the content view, with its accelerators.
  void SetMenuBar(GtkWidget* menuBar, GtkAccelGroup* accelerators);
  // Gives the window the menu bar's accelerators without the bar (a popup).
  void SetAccelerators(GtkAccelGroup* accelerators);

  bool IsTransparent() const { return alpha_ < 1; }

 private:
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static void OnDestroy(GtkWidget*, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static void OnActiveChanged(GObject*, GParamSpec*, gpointer self);
  static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
  void PlaceWindow();
  void TakeBackMenuBar();
  void SaveFrameSoon();

  GtkWindowSystem& system_;
  GtkWindow* window_;
  GtkWidget* outer_;
  GtkWidget* content_;
  GtkWidget* menuBar_ = nullptr;
  GtkAccelGroup* accelerators_ = nullptr;
  std::shared_ptr<WindowDelegate> delegate_;
  Rect frame_;
  double alpha_ = 1;
  std::string autosaveName_;
  guint saveTimer_ = 0;
  bool closed_ = false;
  bool resizable_ = true;
  bool minimizable_ = true;
  void ApplyWindowFunctions();
};

class GtkWindowSystem : public WindowSystem {
 public:
  explicit GtkWindowSystem(UserDefaults& defaults) : defaults_(defaults) {}
  ~GtkWindowSystem() override;
  GtkWindowSystem(const GtkWindowSystem&) = delete;
  GtkWindowSystem& operator=(const GtkWindowSystem&) = delete;

  std::shared_ptr<Window> WindowForView(ViewHandle view) override;
  Rect MainScreenVisibleFrame() override;
  std::shared_ptr<Window> CreateMainWindow(const Rect& contentRect) override;
  bool HasWindows() const override { return !windows_.empty(); }
  // A popup window at `frame` (a zero size takes a default one), not shown.
  std::shared_ptr<GtkAppWindow> CreatePopupWindow(const Rect& frame);
  // The menu bar's accelerators, which popup windows made from now on get
  // too: a shortcut pressed in a popup goes to the popup's delegate.
  void SetPopupAccelerators(GtkAccelGroup* accelerators);
  // The active window, else the first one; null without windows.
  std::shared_ptr<GtkAppWindow> KeyWindow() const;

  // Chooses the editing action a key press stands for; every window asks it
  // before the key is dispatched.
  using EditingShortcuts = std::function<EditingAction(const KeyEvent&, bool firstResponderIsWindow)>;
  void SetEditingShortcuts(EditingShortcuts chooser) { editingShortcuts_ = std::move(chooser); }
  const EditingShortcuts& GetEditingShortcuts() const { return editingShortcuts_; }

  // Runs when the last window has closed.
  void SetLastWindowClosedHandler(std::function<void()> handler) { lastWindowClosed_ = std::move(handler); }

  UserDefaults& Defaults() { return defaults_; }
  bool IsComposited() const;
  void Register(GtkWindow* widget, std::shared_ptr<GtkAppWindow> window) { windows_[widget] = std::move(window); }
  void Unregister(GtkWindow* widget);

 private:
  UserDefaults& defaults_;
  std::map<GtkWindow*, std::shared_ptr<GtkAppWindow>> windows_;
  std::function<void()> lastWindowClosed_;
  EditingShortcuts editingShortcuts_;
  GtkAccelGroup* popupAccelerators_ = nullptr;
};

}  // namespace ostrel
