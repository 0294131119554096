/*
 * Tests the C library's current character set and changes LC_CTYPE only when it is not UTF-8.
 */
#include "platform/utf8ctype.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace {

bool CharacterSetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

}  // namespace

bool UseUtf8CharacterSet() {
  if (CharacterSetIsUtf8()) return true;
  // setlocale returns null and changes nothing where C.UTF-8 is missing.
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && CharacterSetIsUtf8();
}
