// A service that reaches the client through a relative include.
#include "../client/shell_state.h"
