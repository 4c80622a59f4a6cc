#include "decimal_separator.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <memory>

namespace zmr {
namespace {

struct LocaleDeleter {
  void operator()(locale_t locale) const { freelocale(locale); }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

// The radix character comes in the codeset of the LC_NUMERIC locale, which
// need not be that of LC_CTYPE (LC_NUMERIC=ru_RU.KOI8-R under a UTF-8
// LANG): take the codeset from a locale made wholly of the numeric one.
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

// The first UTF-8 character of a text: a locale's mark is one character.
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) return text;
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return text.substr(0, length);
}

}  // namespace

std::string UserDecimalSeparator() {
  const Locale numeric(newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr)));
  if (!numeric) return ".";
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric.get());
  const char* name = nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), numeric.get());
  const Locale whole(newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr)));
  const char* codeset = whole ? nl_langinfo_l(CODESET, whole.get()) : "UTF-8";
  const std::string mark = FirstCharacter(ToUtf8(radix, codeset));
  return mark.empty() ? "." : mark;
}

}  // namespace zmr
