/* minizip's own decryption (crypt.h), which its unzReadCurrentFile runs on
   every piece it reads when the library is built with decryption. Debian's
   library is built without it, so the benchmark runs it here. C, because
   crypt.h is written for C. */
#include <stddef.h>
#include <zlib.h>
#include <minizip/crypt.h>

#include "minizip_crypt.h"

static unsigned long table[256];

static void FillTable(void) {
  const z_crc_t* crc = get_crc_table();
  for (int i = 0; i < 256; ++i) table[i] = crc[i];
}

int MinizipDecrypt(const char* password, unsigned char* data, size_t size, unsigned char check) {
  unsigned long keys[3];
  if (table[1] == 0) FillTable();
  init_keys(password, keys, table);
  for (size_t i = 0; i < size; ++i) data[i] = (unsigned char)zdecode(keys, table, data[i]);
  return size >= 12 && data[11] == check;
}
