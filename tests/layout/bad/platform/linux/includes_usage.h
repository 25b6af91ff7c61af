// A layer facility that reaches a subsystem above it.
#include "usage/usage_logger.h"
