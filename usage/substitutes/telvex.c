/* A stand-in for the maker's Telvex framework: answers every entry point the
 * shell uses and records each call. Built in variants for tests:
 * TELVEX_WITHOUT_DIALOG leaves out TelvexDisplayOptInOutDialog,
 * TELVEX_DISPLAY_NAME_RESULT sets what TelvexSetProductDisplayName answers. */
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "call_record.h"

#define EXPORT __attribute__((visibility("default")))

#ifndef TELVEX_DISPLAY_NAME_RESULT
#define TELVEX_DISPLAY_NAME_RESULT 0
#endif

/* The handle is the address of this object: never 0, the same for the
 * whole process. */
static int logHandleObject;

EXPORT int TelvexInitialize(const char* productName, const char* secondProductName, const char* version,
                            const char* secondVersion, const char* locale, int startMode, int further,
                            const char* frameworksDirectory, const char* editionTag) {
  RecordCall("TelvexInitialize", "sssssddss", productName, secondProductName, version, secondVersion, locale,
             startMode, further, frameworksDirectory, editionTag);
  return 0;
}

EXPORT int TelvexSetProductDisplayName(int code, const char* const* names) {
  RecordCall("TelvexSetProductDisplayName", "ds", code, names == NULL ? "(no names)" : names[0]);
  return TELVEX_DISPLAY_NAME_RESULT;
}

EXPORT void TelvexEnableCrashDetection(bool enable) { RecordCall("TelvexEnableCrashDetection", "d", (int)enable); }

EXPORT uintptr_t TelvexGetLogHandle(void) {
  RecordCall("TelvexGetLogHandle", "");
  return (uintptr_t)&logHandleObject;
}

EXPORT void TelvexTerminate(void) { RecordCall("TelvexTerminate", ""); }

#ifndef TELVEX_WITHOUT_DIALOG
EXPORT void TelvexDisplayOptInOutDialog(void) { RecordCall("TelvexDisplayOptInOutDialog", ""); }
#endif
