// A shared file that climbs into the renderer's folder by a relative path.
#include "../renderer/native_call_handler.h"
