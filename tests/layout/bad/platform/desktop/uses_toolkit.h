// A layer interface that needs the toolkit.
#include <gtk/gtk.h>
