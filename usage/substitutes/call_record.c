/*
 * Looks the variable up and reopens the file on every call, so a test can redirect the record
 * while the library stays loaded, and each line is complete once the call returns.
 */
#include "call_record.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

void RecordCall(const char* name, const char* format, ...) {
  const char* path = getenv(OSTREL_USAGE_RECORD_VARIABLE);
  if (path == NULL || *path == '\0') return;
  FILE* file = fopen(path, "a");
  if (file == NULL) return;
  fputs(name, file);
  va_list arguments;
  va_start(arguments, format);
  for (const char* f = format; *f != '\0'; ++f) {
    fputc('\t', file);
    switch (*f) {
      case 's': {
        const char* text = va_arg(arguments, const char*);
        fputs(text != NULL ? text : "(null)", file);
        break;
      }
      case 'd':
        fprintf(file, "%d", va_arg(arguments, int));
        break;
      case 'p':
        /* Callers must pass an unsigned long here, since va_arg reads exactly that type. */
        fprintf(file, "%#lx", (unsigned long)va_arg(arguments, unsigned long));
        break;
    }
  }
  va_end(arguments);
  fputc('\n', file);
  fclose(file);
}
