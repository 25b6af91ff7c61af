/* minizip's own decryption, for the archive benchmark. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Decrypts `size` bytes (the 12-byte encryption header, then the entry's
   stored bytes) where they are, as minizip does when built with decryption;
   non-zero when the header's check byte equals `check`. */
int MinizipDecrypt(const char* password, unsigned char* data, size_t size, unsigned char check);

#ifdef __cplusplus
}
#endif
