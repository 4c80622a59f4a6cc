// SPDX-License-Identifier: MIT
// qt_session_replay SESSION_FILE...: the Qt window replays each session
// (tests/support/session.h, tests/qt/session_replayer.h) and prints what it
// shows after each step, a fresh window for each session. Status 0; 2 for a
// usage error or a session that cannot be read or taken.
#include <QApplication>
#include <QStyleFactory>

#include <fstream>
#include <iostream>
#include <sstream>

#include "qt/whole_window_scale.h"
#include "tests/qt/session_replayer.h"

int main(int argc, char** argv) {
  using namespace zmr::testing;
  if (argc < 2) {
    std::cerr << "usage: qt_session_replay SESSION_FILE...\n";
    return 2;
  }
  // As the program starts, and as the window tests set it up.
  zmr::qt::ScaleWholeWindows();
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("ZMR calculate"));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  zmr::qt::SizeDesktopFontInWindowPixels();
  // The list's wait for a double click's time, short: the replay clicks no
  // double click.
  QApplication::setDoubleClickInterval(10);

  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
      std::cerr << "qt_session_replay: cannot read " << argv[i] << "\n";
      return 2;
    }
    try {
      const Session session = ReadSession(text.str(), SessionBaseName(argv[i]));
      std::cout << "session " << session.name << "\n" << ReplayedStates(session) << std::flush;
    } catch (const SessionError& error) {
      std::cerr << "qt_session_replay: " << argv[i] << ": " << error.what() << "\n";
      return 2;
    }
  }
  return std::cout ? 0 : 2;
}
