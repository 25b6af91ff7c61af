// The UI process half of the layer including the web process half, by a
// relative path.
#include "../webprocess/extension_host.h"
