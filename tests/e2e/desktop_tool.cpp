// SPDX-License-Identifier: MIT
// What the desktop session test needs of the X desktop beyond xdotool and
// xprop, which a person has without thinking: another program's copy,
// paste and selection, and eyes for what the screen shows, in the screen's
// own pixels whatever the desktop's scale.
//   desktop-tool clipboard TEXT        own the clipboard and the primary
//                                      selection with TEXT until ended;
//                                      prints "ready" once they are set
//   desktop-tool paste clipboard|selection
//                                      prints the text of the clipboard or
//                                      of the primary selection
//   desktop-tool grab WINDOW FILE.png  what the window shows on the screen
//   desktop-tool ink FILE.png X Y W H  in that rectangle (a field with its
//                                      one-pixel border), the first and last
//                                      columns, counted from its left edge,
//                                      where text is drawn; "-1 -1" for none
//   desktop-tool likeness SMALL.png LARGE.png
//                                      whether LARGE is SMALL at a whole
//                                      factor N (scaled_likeness.h): prints
//                                      N, 0 if none, and the pixels that
//                                      differ
// and, with no display, what the window is designed to show, from the form,
// for the scripts to compare the screen with:
//   desktop-tool layout                prints "X Y WIDTH HEIGHT": the outer
//                                      corner of the window's frame on the
//                                      screen and its client size
//   desktop-tool menu input|rating [STATE]
//                                      the context menu for STATE, words of
//                                      text,selection,readonly,undo,clipboard:
//                                      its items "A|-|B" ("-" a separator),
//                                      then a line of the enabled ones "A|B"
//   desktop-tool item ACTION           the text of the item that carries out
//                                      ACTION: undo, cut, copy, paste, delete
//                                      or selectall
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "form/context_menu.h"
#include "form/window_layout.h"
#include "tests/support/scaled_likeness.h"

namespace {

int Clipboard(const char* text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QString::fromUtf8(text), QClipboard::Clipboard);
  if (clipboard->supportsSelection())
    clipboard->setText(QString::fromUtf8(text), QClipboard::Selection);
  std::printf("ready\n");
  std::fflush(stdout);
  return QGuiApplication::exec();
}

int Paste(const char* from) {
  const bool selection = std::strcmp(from, "selection") == 0;
  if (!selection && std::strcmp(from, "clipboard") != 0) return 2;
  const QString text =
      QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
  std::printf("%s\n", text.toUtf8().constData());
  return 0;
}

int Grab(const char* window, const char* file) {
  const WId id = std::strtoul(window, nullptr, 0);
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(id);
  if (shot.isNull() || !shot.save(QString::fromUtf8(file), "PNG")) {
    std::fprintf(stderr, "desktop-tool: cannot grab window %s into %s\n", window, file);
    return 1;
  }
  return 0;
}

// Text is black on the field's grey or white: a pixel at least as dark as
// the middle of a stroke's anti-aliased edge. The border rows and columns
// are left out.
int Ink(const char* file, int x, int y, int w, int h) {
  const QImage image(QString::fromUtf8(file));
  if (image.isNull()) {
    std::fprintf(stderr, "desktop-tool: cannot read %s\n", file);
    return 1;
  }
  int first = -1;
  int last = -1;
  for (int column = 1; column < w - 1; ++column) {
    for (int row = 2; row < h - 2; ++row) {
      if (qGray(image.pixel(x + column, y + row)) < 64) {
        if (first < 0) first = column;
        last = column;
        break;
      }
    }
  }
  std::printf("%d %d\n", first, last);
  return 0;
}

int Likeness(const char* small, const char* large) {
  const QImage smallImage(QString::fromUtf8(small));
  const QImage largeImage(QString::fromUtf8(large));
  if (smallImage.isNull() || largeImage.isNull()) {
    std::fprintf(stderr, "desktop-tool: cannot read %s or %s\n", small, large);
    return 1;
  }
  const zmr::testing::ScaledLikeness likeness = zmr::testing::CompareScaled(smallImage, largeImage);
  std::printf("%d %d\n", likeness.factor, likeness.differing);
  return 0;
}

int Layout() {
  std::printf("%d %d %d %d\n", zmr::kWindowPlace.x, zmr::kWindowPlace.y, zmr::kClientSize.width,
              zmr::kClientSize.height);
  return 0;
}

std::optional<zmr::TextState> ParseState(std::string_view words) {
  zmr::TextState state;
  while (!words.empty()) {
    const std::size_t comma = words.find(',');
    const std::string_view word = words.substr(0, comma);
    words = comma == std::string_view::npos ? std::string_view() : words.substr(comma + 1);
    if (word == "text")
      state.hasText = true;
    else if (word == "selection")
      state.hasSelection = true;
    else if (word == "readonly")
      state.readOnly = true;
    else if (word == "undo")
      state.canUndo = true;
    else if (word == "clipboard")
      state.clipboardHasText = true;
    else
      return std::nullopt;
  }
  return state;
}

int Menu(std::string_view owner, std::string_view stateWords) {
  const std::optional<zmr::TextState> state = ParseState(stateWords);
  if (!state || (owner != "input" && owner != "rating")) return 2;
  std::string items;
  std::string enabled;
  const auto add = [](std::string& line, std::string_view item) {
    if (!line.empty()) line += '|';
    line += item;
  };
  for (const zmr::MenuEntry& entry : zmr::ContextMenu(
           owner == "input" ? zmr::MenuOwner::Input : zmr::MenuOwner::Rating, *state)) {
    if (entry.separatorBefore) add(items, "-");
    add(items, entry.text);
    if (entry.enabled) add(enabled, entry.text);
  }
  std::printf("%s\n%s\n", items.c_str(), enabled.c_str());
  return 0;
}

int Item(std::string_view action) {
  using enum zmr::MenuAction;
  const struct {
    std::string_view name;
    zmr::MenuAction action;
  } actions[] = {{"undo", Undo},   {"cut", Cut},       {"copy", Copy},
                 {"paste", Paste}, {"delete", Delete}, {"selectall", SelectAll}};
  for (const auto& a : actions) {
    if (a.name == action) {
      const std::string_view text = zmr::MenuText(a.action);
      std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
      return 0;
    }
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // What the form says needs no display.
  if (argc == 2 && std::strcmp(argv[1], "layout") == 0) return Layout();
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "menu") == 0 &&
      Menu(argv[2], argc == 4 ? argv[3] : "") == 0)
    return 0;
  if (argc == 3 && std::strcmp(argv[1], "item") == 0 && Item(argv[2]) == 0) return 0;
  // The screen's own pixels, not the desktop's scaled ones.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  if (argc == 3 && std::strcmp(argv[1], "clipboard") == 0) return Clipboard(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "paste") == 0 && Paste(argv[2]) == 0) return 0;
  if (argc == 4 && std::strcmp(argv[1], "grab") == 0) return Grab(argv[2], argv[3]);
  if (argc == 7 && std::strcmp(argv[1], "ink") == 0) {
    return Ink(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
               std::atoi(argv[6]));
  }
  if (argc == 4 && std::strcmp(argv[1], "likeness") == 0) return Likeness(argv[2], argv[3]);
  std::fprintf(
      stderr,
      "usage: desktop-tool clipboard TEXT | paste clipboard|selection | grab WINDOW FILE.png\n"
      "       | ink FILE.png X Y W H | likeness SMALL.png LARGE.png | layout\n"
      "       | menu input|rating [STATE] | item ACTION\n");
  return 2;
}
