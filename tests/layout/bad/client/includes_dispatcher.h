// A client header that reaches the dispatcher.
#include "dispatcher/native_function_dispatcher.h"
