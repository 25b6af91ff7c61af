/*
 * Presents the single drawing area to assistive technologies as a panel with three push buttons.
 * The area's widget class names the panel's accessible type, and the panel creates its buttons,
 * owns them and gives them a plain pointer back to itself. Through that pointer a button reaches
 * the area's widget, which its states, extents and click depend on; without it the button reports
 * itself defunct. A click is queued for the main loop with a weak reference to the area, and the
 * queued callback then looks up the handler stored on the area.
 */
#include "gtk_title_bar_accessible.h"

#include <gtk/gtk-a11y.h>

#include <array>

#include "gtk_title_bar.h"

namespace ostrel {
namespace {

// SetTitleBarButtonHandler stores the handler on the area under this key and RunClick reads it
// back, so both must use the same key and the same std::function type.
constexpr const char* kHandlerKey = "ostrel-title-bar-button-handler";

struct ButtonText {
  const char* name;
  const char* description;
};

// In tag order: close, minimize, zoom.
constexpr std::array<ButtonText, 3> kButtons = {{
    {"Close", "Close the window"},
    {"Minimize", "Minimize the window"},
    {"Zoom", "Maximize the window, or restore its size"},
}};

}  // namespace
}  // namespace ostrel

// ---- one button -------------------------------------------------------------
// A child of the area's accessible. It keeps its parent without a
// reference (the parent holds the children), so that neither keeps the
// other alive; the parent clears the pointer when it goes.

struct OstrelTitleButtonAccessible {
  // Must stay the first field: GObject casts between the instance and its parent type by address.
  AtkObject parent_instance;
  AtkObject* bar;
  // Position from 0 to 2, used both as the index into kButtons and as the offset from
  // kCloseButtonTag. Index 1 is thus "Minimize" and stands for the tag kCloseButtonTag + 1.
  int index;
};

struct OstrelTitleButtonAccessibleClass {
  AtkObjectClass parent_class;
};

static void ostrel_title_button_action_init(AtkActionIface* iface);
static void ostrel_title_button_component_init(AtkComponentIface* iface);

G_DEFINE_TYPE_WITH_CODE(OstrelTitleButtonAccessible, ostrel_title_button_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ostrel_title_button_action_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ostrel_title_button_component_init))

#define OSTREL_TITLE_BUTTON_ACCESSIBLE(object) \
  (G_TYPE_CHECK_INSTANCE_CAST((object), ostrel_title_button_accessible_get_type(), OstrelTitleButtonAccessible))

namespace {

// Null in two cases: the panel has been finalized and cleared `bar`, or the panel still lives but
// its widget has been destroyed. Callers treat both as a button that is gone.
GtkWidget* AreaOf(OstrelTitleButtonAccessible* button) {
  return button->bar != nullptr ? gtk_accessible_get_widget(GTK_ACCESSIBLE(button->bar)) : nullptr;
}

// Lives on the heap from do_action until RunClick deletes it. The weak reference must not be moved
// or copied as plain memory, since GObject keeps track of its address.
struct PendingClick {
  GWeakRef area;
  int tag;
};

gboolean RunClick(gpointer data) {
  auto* click = static_cast<PendingClick*>(data);
  // The weak reference yields a strong one, or null if the area went away while the click waited.
  // Holding it keeps the area, and with it the stored handler, alive even when the handler closes
  // the window.
  if (auto* area = static_cast<GtkWidget*>(g_weak_ref_get(&click->area))) {
    auto* handler = static_cast<std::function<void(int)>*>(g_object_get_data(G_OBJECT(area), ostrel::kHandlerKey));
    if (handler != nullptr && *handler) (*handler)(click->tag);
    g_object_unref(area);
  }
  // Runs whether or not the area was found; the weak reference has to be cleared before its memory
  // is freed.
  g_weak_ref_clear(&click->area);
  delete click;
  return G_SOURCE_REMOVE;
}

}  // namespace

static void ostrel_title_button_accessible_init(OstrelTitleButtonAccessible* button) {
  button->bar = nullptr;
  button->index = 0;
}

// Reads the static table by index and not through `bar`, so a button that outlives its panel still
// has its name.
static const gchar* ostrel_title_button_get_name(AtkObject* object) {
  // A name the application gave the object explicitly comes first.
  if (object->name != nullptr) return object->name;
  return ostrel::kButtons[static_cast<std::size_t>(OSTREL_TITLE_BUTTON_ACCESSIBLE(object)->index)].name;
}

static const gchar* ostrel_title_button_get_description(AtkObject* object) {
  if (object->description != nullptr) return object->description;
  return ostrel::kButtons[static_cast<std::size_t>(OSTREL_TITLE_BUTTON_ACCESSIBLE(object)->index)].description;
}

static AtkObject* ostrel_title_button_get_parent(AtkObject* object) {
  return OSTREL_TITLE_BUTTON_ACCESSIBLE(object)->bar;
}

static gint ostrel_title_button_get_index_in_parent(AtkObject* object) {
  auto* button = OSTREL_TITLE_BUTTON_ACCESSIBLE(object);
  return button->bar != nullptr ? button->index : -1;
}

// Returns a new state set that the caller owns. DEFUNCT stands alone when the widget is gone.
// VISIBLE follows the area's own flag and SHOWING follows its mapping, so an area in a window not
// yet shown can be the first without the second.
static AtkStateSet* ostrel_title_button_ref_state_set(AtkObject* object) {
  AtkStateSet* states = atk_state_set_new();
  GtkWidget* area = AreaOf(OSTREL_TITLE_BUTTON_ACCESSIBLE(object));
  if (area == nullptr) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  atk_state_set_add_state(states, ATK_STATE_ENABLED);
  atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  if (gtk_widget_get_visible(area)) atk_state_set_add_state(states, ATK_STATE_VISIBLE);
  if (gtk_widget_get_mapped(area)) atk_state_set_add_state(states, ATK_STATE_SHOWING);
  return states;
}

static void ostrel_title_button_accessible_class_init(OstrelTitleButtonAccessibleClass* klass) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = ostrel_title_button_get_name;
  atk->get_description = ostrel_title_button_get_description;
  atk->get_parent = ostrel_title_button_get_parent;
  atk->get_index_in_parent = ostrel_title_button_get_index_in_parent;
  atk->ref_state_set = ostrel_title_button_ref_state_set;
}

static gint ostrel_title_button_get_n_actions(AtkAction*) { return 1; }

// TRUE means that the click was queued, not that it has been carried out. Index 0 is the one valid
// action, and an insensitive or vanished area refuses it.
static gboolean ostrel_title_button_do_action(AtkAction* action, gint i) {
  auto* button = OSTREL_TITLE_BUTTON_ACCESSIBLE(action);
  GtkWidget* area = AreaOf(button);
  if (i != 0 || area == nullptr || !gtk_widget_is_sensitive(area)) return FALSE;
  // The request waits for its answer; the window may close or a page may
  // ask a question, so the click comes after.
  auto* click = new PendingClick{{}, ostrel::kCloseButtonTag + button->index};
  // The reference is set up after the allocation, at the address where it stays, and before the
  // idle callback can read it.
  g_weak_ref_init(&click->area, area);
  g_idle_add(RunClick, click);
  return TRUE;
}

static const gchar* ostrel_title_button_action_name(AtkAction*, gint i) { return i == 0 ? "click" : nullptr; }

static const gchar* ostrel_title_button_action_description(AtkAction* action, gint i) {
  return i == 0 ? ostrel_title_button_get_description(ATK_OBJECT(action)) : nullptr;
}

static void ostrel_title_button_action_init(AtkActionIface* iface) {
  iface->get_n_actions = ostrel_title_button_get_n_actions;
  iface->do_action = ostrel_title_button_do_action;
  iface->get_name = ostrel_title_button_action_name;
  iface->get_description = ostrel_title_button_action_description;
}

static void ostrel_title_button_get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                                            AtkCoordType coordinates) {
  auto* button = OSTREL_TITLE_BUTTON_ACCESSIBLE(component);
  *x = *y = *width = *height = -1;
  // The outputs already hold -1 here, which is what a caller gets for a button without a widget.
  if (AreaOf(button) == nullptr) return;
  gint barX = 0, barY = 0, barWidth = 0, barHeight = 0;
  // The bar is asked in the caller's coordinate type, so adding the cell's offset gives an answer
  // in that same type. A bar at (100, 50) with a cell at (30, 4) puts the button at (130, 54).
  atk_component_get_extents(ATK_COMPONENT(button->bar), &barX, &barY, &barWidth, &barHeight, coordinates);
  const GdkRectangle cell = ostrel::GtkTitleBar::ButtonRect(ostrel::kCloseButtonTag + button->index);
  *x = barX + cell.x;
  *y = barY + cell.y;
  *width = cell.width;
  *height = cell.height;
}

static AtkLayer ostrel_title_button_get_layer(AtkComponent*) { return ATK_LAYER_WIDGET; }

static void ostrel_title_button_component_init(AtkComponentIface* iface) {
  iface->get_extents = ostrel_title_button_get_extents;
  iface->get_layer = ostrel_title_button_get_layer;
}

// ---- the bar ----------------------------------------------------------------

struct OstrelTitleBarAccessible {
  GtkWidgetAccessible parent_instance;
  AtkObject* buttons[3];
};

struct OstrelTitleBarAccessibleClass {
  GtkWidgetAccessibleClass parent_class;
};

G_DEFINE_TYPE(OstrelTitleBarAccessible, ostrel_title_bar_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)

#define OSTREL_TITLE_BAR_ACCESSIBLE(object) \
  (G_TYPE_CHECK_INSTANCE_CAST((object), ostrel_title_bar_accessible_get_type(), OstrelTitleBarAccessible))

static void ostrel_title_bar_accessible_init(OstrelTitleBarAccessible* bar) {
  // The reference from g_object_new stays with the panel until its finalize; the pointer back
  // takes none.
  for (int i = 0; i < 3; ++i) {
    auto* button = static_cast<OstrelTitleButtonAccessible*>(
        g_object_new(ostrel_title_button_accessible_get_type(), nullptr));
    button->bar = ATK_OBJECT(bar);
    button->index = i;
    ATK_OBJECT(button)->role = ATK_ROLE_PUSH_BUTTON;
    bar->buttons[i] = ATK_OBJECT(button);
  }
}

// The parent's step comes first because it ties the accessible to its widget; the role written
// afterwards is the one that stands.
static void ostrel_title_bar_accessible_initialize(AtkObject* object, gpointer data) {
  ATK_OBJECT_CLASS(ostrel_title_bar_accessible_parent_class)->initialize(object, data);
  object->role = ATK_ROLE_PANEL;
}

// A client may still hold a reference to a button, so `bar` is cleared before the panel's
// reference is dropped. Such a button then has no parent, index -1 and the DEFUNCT state, and
// refuses clicks. The parent's finalize comes last, as the instance must not be used after it.
static void ostrel_title_bar_accessible_finalize(GObject* object) {
  auto* bar = OSTREL_TITLE_BAR_ACCESSIBLE(object);
  for (AtkObject*& button : bar->buttons) {
    OSTREL_TITLE_BUTTON_ACCESSIBLE(button)->bar = nullptr;
    g_object_unref(button);
    button = nullptr;
  }
  G_OBJECT_CLASS(ostrel_title_bar_accessible_parent_class)->finalize(object);
}

// Drops to 0 once the widget is destroyed, which also makes ref_child refuse every index, although
// the button objects live on until finalize.
static gint ostrel_title_bar_get_n_children(AtkObject* object) {
  return gtk_accessible_get_widget(GTK_ACCESSIBLE(object)) != nullptr ? 3 : 0;
}

// The caller receives a reference of its own, as ATK expects from this method.
static AtkObject* ostrel_title_bar_ref_child(AtkObject* object, gint i) {
  if (i < 0 || i >= ostrel_title_bar_get_n_children(object)) return nullptr;
  return ATK_OBJECT(g_object_ref(OSTREL_TITLE_BAR_ACCESSIBLE(object)->buttons[i]));
}

static void ostrel_title_bar_accessible_class_init(OstrelTitleBarAccessibleClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = ostrel_title_bar_accessible_finalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->initialize = ostrel_title_bar_accessible_initialize;
  atk->get_n_children = ostrel_title_bar_get_n_children;
  atk->ref_child = ostrel_title_bar_ref_child;
}

// ---- the area -----------------------------------------------------------------

struct OstrelTitleBarArea {
  GtkDrawingArea parent_instance;
};

// Adds no data or behaviour of its own. GTK chooses the accessible type per widget class, so the
// area needs a class to carry that choice.
struct OstrelTitleBarAreaClass {
  GtkDrawingAreaClass parent_class;
};

G_DEFINE_TYPE(OstrelTitleBarArea, ostrel_title_bar_area, GTK_TYPE_DRAWING_AREA)

static void ostrel_title_bar_area_init(OstrelTitleBarArea*) {}

static void ostrel_title_bar_area_class_init(OstrelTitleBarAreaClass* klass) {
  // The type goes before the role, because setting the type resets the class's role.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), ostrel_title_bar_accessible_get_type());
  gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), ATK_ROLE_PANEL);
}

namespace ostrel {

GtkWidget* NewTitleBarArea() { return GTK_WIDGET(g_object_new(ostrel_title_bar_area_get_type(), nullptr)); }

// Storing a new handler deletes the previous one, and the area deletes the last one when it is
// finalized. A handler must therefore not replace itself while it runs. An empty function is
// accepted, and RunClick skips it.
void SetTitleBarButtonHandler(GtkWidget* area, std::function<void(int tag)> handler) {
  g_object_set_data_full(G_OBJECT(area), kHandlerKey, new std::function<void(int)>(std::move(handler)),
                         [](gpointer data) { delete static_cast<std::function<void(int)>*>(data); });
}

}  // namespace ostrel
