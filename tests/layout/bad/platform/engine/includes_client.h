// A layer interface that reaches the client above it.
#include "client/shell_state.h"
