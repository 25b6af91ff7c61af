/* Appends one line per call to the file named by OSTREL_USAGE_RECORD:
 * the entry point's name, then its arguments, each after a tab. Without the
 * variable nothing is written. */
#ifndef OSTREL_USAGE_CALL_RECORD_H
#define OSTREL_USAGE_CALL_RECORD_H

#define OSTREL_USAGE_RECORD_VARIABLE "OSTREL_USAGE_RECORD"

/* `format` holds one conversion per argument; a NULL string argument is
 * written as "(null)". */
void RecordCall(const char* name, const char* format, ...);

#endif
