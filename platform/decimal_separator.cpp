// SPDX-License-Identifier: MIT
#include "platform/decimal_separator.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <memory>
#include <type_traits>

#include "model/utf8.h"

namespace zmr {
namespace {

struct LocaleDeleter {
  void operator()(locale_t locale) const { freelocale(locale); }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

// The radix character comes in the codeset of the LC_NUMERIC locale, which
// need not be UTF-8, nor that of LC_CTYPE. Of the 344 LC_NUMERIC sections
// in glibc 2.36's locale sources only ps_AF's has a mark outside ASCII,
// U+066B, which 3 of glibc's 233 charmaps hold: UTF-8, GB18030 and
// ISIRI-3342. ps_AF is listed in UTF-8 only, but localedef (and locale-gen)
// build it in the other two as well: ps_AF.ISIRI-3342 gives the single byte
// 0xAE, ps_AF.GB18030 the bytes 81 31 8A 37. Passed on raw, either would be
// a text that is not UTF-8; every ASCII mark comes through unchanged.
std::string ToUtf8(const char* bytes, const char* codeset) {
  if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0) {
    return bytes;
  }
  iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  char out[16] = {};
  char* in = const_cast<char*>(bytes);
  std::size_t inLeft = std::strlen(bytes);
  char* outPtr = out;
  std::size_t outLeft = sizeof out - 1;
  const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) return {};
  return std::string(out, outPtr);
}

}  // namespace

std::optional<std::string> UserDecimalSeparator() {
  const Locale numeric(newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr)));
  if (!numeric) return std::nullopt;
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric.get());
  const char* codeset = nl_langinfo_l(_NL_NUMERIC_CODESET, numeric.get());
  // A locale's mark is one character. Read leniently: a stray byte in a
  // locale's data still gives a mark rather than none.
  const std::string text = ToUtf8(radix, codeset);
  const std::string mark = text.substr(0, LenientUtf8Length(text));
  if (mark.empty()) return std::nullopt;
  return mark;
}

}  // namespace zmr
