/* A stand-in for the maker's Trelis framework: records every call and hands
 * out group ids counted from 1. */
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "call_record.h"

/* Keeps the entry points visible to dlsym even when the build hides symbols by default. */
#define EXPORT __attribute__((visibility("default")))

/* Lives as long as the loaded library, so ids keep rising across loggers in one process. */
static int lastGroupId;

EXPORT void UTSetOptIn(bool optIn) { RecordCall("UTSetOptIn", "d", (int)optIn); }

EXPORT void UTLogEvent(uintptr_t handle, const char* category, const char* subcategory, const char* event, int a,
                       int b) {
  /* The cast gives the 'p' conversion the unsigned long it reads. */
  RecordCall("UTLogEvent", "psssdd", (unsigned long)handle, category, subcategory, event, a, b);
}

EXPORT void UTNewDataGroup(uintptr_t handle, const char* category, const char* subcategory, const char* event,
                           int* groupId, int a, int b) {
  /* The id is stored before the call is recorded, so the record shows the new one; -1 there means
     no pointer was given. */
  if (groupId != NULL) *groupId = ++lastGroupId;
  RecordCall("UTNewDataGroup", "psssddd", (unsigned long)handle, category, subcategory, event,
             groupId != NULL ? *groupId : -1, a, b);
}

EXPORT void UTAddToGroup(uintptr_t handle, int groupId, const char* key, const char* value) {
  RecordCall("UTAddToGroup", "pdss", (unsigned long)handle, groupId, key, value);
}
