// SPDX-License-Identifier: MIT
#include "qt/window_font.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace zmr::qt {
namespace {

// The form's families in its order, then, where neither is installed,
// DejaVu Sans, which every Debian desktop has. The window was laid out for
// a classic narrow sans: a digit 0.556 em wide, so that "88888" takes 36 of
// the 42 pixels a 48-pixel field leaves for text at 13 pixels. DejaVu Sans,
// 0.696 em a bold digit, needs 45 and would scroll a full field, so it is
// only the last resort.
QStringList PreferredFamilies() {
  QStringList families;
  for (const std::string_view family : kFontFamilies) {
    families.append(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
  }
  families.append(QStringLiteral("DejaVu Sans"));
  return families;
}

// Qt lists a family that more than one foundry makes as "Family [Foundry]".
bool Names(const QString& listed, const QString& family) {
  if (!listed.startsWith(family, Qt::CaseInsensitive)) return false;
  return listed.size() == family.size() ||
         listed.mid(family.size()).startsWith(QStringLiteral(" ["));
}

// The first of the preferred families that is installed, looked up once;
// empty when none is. Qt would pick the same one from the whole list, but
// a font with more than one family also makes Qt ask the font
// configuration for every fallback of every font it loads, which costs
// more at start-up than loading the font itself.
const QString& InstalledFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const QString& wanted : PreferredFamilies()) {
      if (std::any_of(installed.begin(), installed.end(),
                      [&](const QString& listed) { return Names(listed, wanted); })) {
        return wanted;
      }
    }
    return QString();
  }();
  return family;
}

}  // namespace

QFont WindowFont(const FontSpec& wanted) {
  QFont font;
  const QString& family = InstalledFamily();
  if (family.isEmpty()) {
    font.setFamilies(PreferredFamilies());
  } else {
    font.setFamily(family);
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(wanted.pixelHeight);
  font.setBold(wanted.bold);
  return font;
}

}  // namespace zmr::qt
