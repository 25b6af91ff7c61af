// A service that uses the toolkit directly.
#include <gtk/gtk.h>
