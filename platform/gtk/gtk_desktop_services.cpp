#include "platform/gtk/gtk_desktop_services.h"

#include <pango/pangocairo.h>

#include "platform/desktop/keyboard.h"
#include "platform/gtk/gtk_menu.h"
#include "platform/gtk/gtk_seat.h"
#include "platform/gtk/gtk_window.h"

namespace ostrel {
namespace {

constexpr const char* kEditedKey = "ostrel-document-edited";
constexpr const char* kTitleBaseKey = "ostrel-title-base";
constexpr const char* kShownTitleKey = "ostrel-shown-title";
constexpr const char* kTitleWatchKey = "ostrel-title-watch";

// Button labels are shown as given: underscores are not mnemonics.
std::string LiteralLabel(const std::string& text) {
  std::string label;
  for (char c : text) {
    if (c == '_') label += '_';
    label += c;
  }
  return label;
}

// A glob that matches names ending in "." and the extension, ASCII letters
// in either case and the glob's special characters literally.
std::string PatternForExtension(const std::string& extension) {
  std::string pattern = "*.";
  for (char c : extension) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      pattern += '[';
      pattern += static_cast<char>(g_ascii_tolower(c));
      pattern += static_cast<char>(g_ascii_toupper(c));
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == '\\') {
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

// One filter for the whole list, so only those types can be chosen. Empty
// items add no pattern.
void RestrictToFileTypes(GtkFileChooser* chooser, const FileTypeList& types) {
  if (types.empty()) return;
  GtkFileFilter* filter = gtk_file_filter_new();
  std::string name;
  for (const std::string& type : types) {
    if (type.empty()) continue;
    gtk_file_filter_add_pattern(filter, PatternForExtension(type).c_str());
    name += (name.empty() ? "*." : " *.") + type;
  }
  gtk_file_filter_set_name(filter, name.c_str());
  gtk_file_chooser_add_filter(chooser, filter);
  gtk_file_chooser_set_filter(chooser, filter);
}

// The folder an open panel starts in: the page's when it names a folder,
// else the home folder. Without one GTK starts in its Recent list, and from
// there its location entry (Ctrl+L, or a typed path) takes the keyboard
// focus a frame before it is shown: a key in that frame reaches a widget
// without a window, a GTK critical.
std::string OpenPanelStartFolder(const std::string& requested) {
  if (!requested.empty() && g_file_test(requested.c_str(), G_FILE_TEST_IS_DIR)) return requested;
  return g_get_home_dir();
}

GtkWidget* NewChooser(GtkWindow* parent, const std::string& title, GtkFileChooserAction action,
                      const std::string& acceptLabel) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), parent, action, "_Cancel", GTK_RESPONSE_CANCEL,
                                                  acceptLabel.c_str(), GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
  if (parent == nullptr) gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  return dialog;
}

bool LaunchDefaultForUri(const char* uri) {
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(gdk_display_get_default());
  GError* error = nullptr;
  const gboolean launched = g_app_info_launch_default_for_uri(uri, G_APP_LAUNCH_CONTEXT(context), &error);
  g_clear_error(&error);
  g_object_unref(context);
  return launched;
}

std::string ObjectString(GObject* object, const char* key) {
  const auto* text = static_cast<const char*>(g_object_get_data(object, key));
  return text != nullptr ? text : "";
}

// Keeps the "• " prefix in front of whatever title the window is given while
// its edited mark is on, and takes it away when the mark goes off.
void ShowEditedMark(GtkWindow* window) {
  GObject* object = G_OBJECT(window);
  const char* current = gtk_window_get_title(window);
  const std::string title = current != nullptr ? current : "";
  if (g_object_get_data(object, kShownTitleKey) == nullptr || title != ObjectString(object, kShownTitleKey)) {
    g_object_set_data_full(object, kTitleBaseKey, g_strdup(title.c_str()), g_free);
  }
  const bool edited = GPOINTER_TO_INT(g_object_get_data(object, kEditedKey)) != 0;
  const std::string base = ObjectString(object, kTitleBaseKey);
  const std::string wanted = edited ? kEditedTitlePrefix + base : base;
  g_object_set_data_full(object, kShownTitleKey, g_strdup(wanted.c_str()), g_free);
  if (wanted != title) gtk_window_set_title(window, wanted.c_str());
}

void OnTitleChanged(GObject* object, GParamSpec*, gpointer) { ShowEditedMark(GTK_WINDOW(object)); }

}  // namespace

GtkWindow* GtkDesktopServices::ParentWindow() const {
  std::shared_ptr<GtkAppWindow> window = windows_.KeyWindow();
  // A window not yet revealed may lie off-screen; a panel centred on it would
  // too.
  if (!window || window->IsTransparent()) return nullptr;
  return window->Widget();
}

std::vector<std::string> GtkDesktopServices::RunOpenPanel(const OpenPanelOptions& options) {
  // GTK's chooser picks either files or folders: folders only when files may
  // not be chosen.
  const bool folders = options.canChooseDirectories && !options.canChooseFiles;
  const GtkFileChooserAction action = folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  const std::string accept = options.prompt.empty() ? (folders ? "_Select" : "_Open") : LiteralLabel(options.prompt);
  GtkWidget* dialog = NewChooser(ParentWindow(), options.title, action, accept);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, options.allowsMultipleSelection);
  gtk_file_chooser_set_create_folders(chooser, options.canChooseDirectories);
  gtk_file_chooser_set_current_folder(chooser, OpenPanelStartFolder(options.initialDirectory).c_str());
  if (!folders) RestrictToFileTypes(chooser, options.allowedFileTypes);

  std::vector<std::string> paths;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* n = names; n != nullptr; n = n->next) {
      paths.emplace_back(static_cast<char*>(n->data));
      g_free(n->data);
    }
    g_slist_free(names);
  }
  gtk_widget_destroy(dialog);
  return paths;
}

std::string GtkDesktopServices::RunSavePanel(const SavePanelOptions& options) {
  GtkWidget* dialog = NewChooser(ParentWindow(), options.title, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_create_folders(chooser, TRUE);
  if (!options.initialDirectory.empty()) gtk_file_chooser_set_current_folder(chooser, options.initialDirectory.c_str());
  RestrictToFileTypes(chooser, options.allowedFileTypes);
  gtk_file_chooser_set_current_name(chooser, options.proposedName.c_str());

  std::string path;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (char* name = gtk_file_chooser_get_filename(chooser)) {
      path = name;
      g_free(name);
    }
  }
  gtk_widget_destroy(dialog);
  return path;
}

bool GtkDesktopServices::HasWindows() const { return windows_.HasWindows(); }

bool GtkDesktopServices::CanAskUser() const { return SeatTakesInput(); }

int GtkDesktopServices::RunAlert(const std::string& messageText, const std::string& informativeText,
                                 const std::vector<std::string>& buttonTitles) {
  GtkWindow* parent = ParentWindow();
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s",
                                             messageText.c_str());
  // The title lets window lists (and tests) tell the alert apart.
  gtk_window_set_title(GTK_WINDOW(dialog), messageText.c_str());
  if (!informativeText.empty()) {
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", informativeText.c_str());
  }
  if (buttonTitles.empty()) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", kAlertFirstButtonReturn);
  } else {
    for (std::size_t i = 0; i < buttonTitles.size() && i < 3; ++i) {
      gtk_dialog_add_button(GTK_DIALOG(dialog), LiteralLabel(buttonTitles[i]).c_str(),
                            kAlertFirstButtonReturn + static_cast<int>(i));
    }
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), kAlertFirstButtonReturn);
  if (parent == nullptr) gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  return response;
}

bool GtkDesktopServices::OpenURL(const std::string& url) { return LaunchDefaultForUri(url.c_str()); }

bool GtkDesktopServices::OpenPath(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  char* uri = g_file_get_uri(file);
  const bool launched = LaunchDefaultForUri(uri);
  g_free(uri);
  g_object_unref(file);
  return launched;
}

bool GtkDesktopServices::CopyTextToClipboard(const std::string& text) {
  // A Wayland clipboard belongs to a seat; without one GTK would crash.
  if (DefaultSeat() == nullptr) return false;
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
  // A clipboard manager, where one runs, keeps the text after the shell exits.
  gtk_clipboard_set_can_store(clipboard, nullptr, 0);
  gtk_clipboard_store(clipboard);
  return true;
}

void GtkDesktopServices::NoteRecentDocument(const std::string& path) { recent_.NoteNewRecentDocument(path); }

std::vector<std::string> GtkDesktopServices::FontFamilies() {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.emplace_back(pango_font_family_get_name(families[i]));
  g_free(families);
  return names;
}

bool GtkDesktopServices::DeliverKeyEvent(Window& window, const SynthesizedKeyEvent& key) {
  // A key event comes from a keyboard; a display without one has no keymap
  // to look the key up in either.
  GdkDevice* keyboard = SeatKeyboard();
  if (keyboard == nullptr) return false;
  auto* appWindow = dynamic_cast<GtkAppWindow*>(&window);
  if (appWindow == nullptr) return true;
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(appWindow->Widget()));
  if (target == nullptr) return true;
  guint keyval = KeyvalForKeyEquivalent(key.charactersIgnoringModifiers);
  if (keyval == 0) return true;
  if (key.modifierFlags & kModifierShift) keyval = gdk_keyval_to_upper(keyval);

  GdkEvent* event = gdk_event_new(key.keyDown ? GDK_KEY_PRESS : GDK_KEY_RELEASE);
  event->key.window = GDK_WINDOW(g_object_ref(target));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.state = GdkModifiersForMask(key.modifierFlags);
  event->key.keyval = keyval;
  event->key.string = g_strdup("");
  event->key.length = 0;
  GdkDisplay* display = gdk_window_get_display(target);
  GdkKeymapKey* entries = nullptr;
  gint count = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &entries, &count) && count > 0) {
    event->key.hardware_keycode = static_cast<guint16>(entries[0].keycode);
    event->key.group = static_cast<guint8>(entries[0].group);
  }
  g_free(entries);
  gdk_event_set_device(event, keyboard);
  gtk_main_do_event(event);
  gdk_event_free(event);
  return true;
}

void GtkDesktopServices::SetDocumentEdited(Window& window, bool edited) {
  auto* appWindow = dynamic_cast<GtkAppWindow*>(&window);
  if (appWindow == nullptr) return;
  GtkWindow* widget = appWindow->Widget();
  GObject* object = G_OBJECT(widget);
  g_object_set_data(object, kEditedKey, GINT_TO_POINTER(edited ? 1 : 0));
  if (g_object_get_data(object, kTitleWatchKey) == nullptr) {
    g_signal_connect(object, "notify::title", G_CALLBACK(OnTitleChanged), nullptr);
    g_object_set_data(object, kTitleWatchKey, GINT_TO_POINTER(1));
  }
  ShowEditedMark(widget);
}

bool GtkDesktopServices::IsDocumentEdited(GtkWindow* window) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window), kEditedKey)) != 0;
}

void GtkDesktopServices::PostNotification(const std::string& name) {
  std::vector<std::function<void()>> due;
  auto [first, last] = observers_.equal_range(name);
  for (auto it = first; it != last; ++it) due.push_back(it->second);
  for (const auto& observer : due) observer();
}

void GtkDesktopServices::AddObserver(const std::string& name, std::function<void()> observer) {
  observers_.emplace(name, std::move(observer));
}

}  // namespace ostrel
