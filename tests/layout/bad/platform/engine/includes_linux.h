// A portable layer interface that depends on the Linux facilities.
#include "platform/linux/heap_reuse.h"
