// A renderer file that reaches into the UI process.
#include "app/app_delegate.h"
