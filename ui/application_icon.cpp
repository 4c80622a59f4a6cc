/*
 * Builds one icon from whichever of two embedded images exist.
 */
#include "application_icon.h"

#include <QFile>

namespace zmr {

QIcon ApplicationIcon() {
  QIcon icon;
  for (const char* path : {":/zmr/MAINICON.xpm", ":/zmr/MAINICON.png"}) {
    if (QFile::exists(QString::fromLatin1(path))) icon.addFile(QString::fromLatin1(path));
  }
  // Still a null icon if neither was found.
  return icon;
}

}  // namespace zmr
