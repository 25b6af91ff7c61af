// The web process half of the layer including the UI process half.
#include "platform/gtk/webkit_browser.h"
