// SPDX-License-Identifier: MIT
// zmr-calculate: the calculator window.
#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "form/application_title.h"
#include "platform/decimal_separator.h"
#include "platform/display_access.h"
#include "platform/platform_limits.h"
#include "qt/application_icon.h"
#include "qt/background_picture.h"
#include "qt/calculator_window.h"
#include "qt/whole_window_scale.h"
#include "zmr_version.h"

namespace {

constexpr const char* kUsage =
    "usage: zmr-calculate [--help | --version]\n"
    "\n"
    "Opens the ZMR calculate window, which rates a sailing ship from its class,\n"
    "hull, speed, manoeuvrability, close-hauled ability, hold, crew and gun\n"
    "calibre. Every other argument is ignored.\n"
    "\n"
    "  --help      print this text and exit\n"
    "  --version   print the program's name and version and exit\n";

// --help and --version answer on standard output without a window; the first
// of them wins. Returns the exit status, or -1 to open the window.
int AnswerWithoutWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const bool help = std::strcmp(argv[i], "--help") == 0;
    if (!help && std::strcmp(argv[i], "--version") != 0) continue;
    std::fputs(help ? kUsage : "zmr-calculate " ZMR_VERSION "\n", stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::perror("zmr-calculate: cannot write standard output");
      return 1;
    }
    return 0;
  }
  return -1;
}

// While Qt starts its platform: a platform plugin that is missing or cannot
// start (QT_QPA_PLATFORM=wayland without Qt's Wayland plugin) ends in
// qFatal, which would abort with status 134 after a page of advice. Like a
// missing display, it ends the program with one line and status 1; the
// warnings that led up to it are left out.
void PlatformStartHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                          const QString& /*message*/) {
  if (type != QtFatalMsg) return;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  std::fprintf(stderr,
               "zmr-calculate: the window cannot be shown. The display platform \"%s\" "
               "cannot be loaded or started here.\n",
               platform.isEmpty() ? "xcb" : platform.constData());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = AnswerWithoutWindow(argc, argv); status >= 0) return status;
  const zmr::DisplayPlan plan = zmr::PlanDisplay(
      {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")});
  std::string problem = plan.problem;
  if (problem.empty() && plan.probeX) problem = zmr::ProbeXDisplay();
  if (!problem.empty()) {
    std::fprintf(stderr, "zmr-calculate: the window cannot be shown. %s\n", problem.c_str());
    return 1;
  }
  if (plan.useXcb) qputenv("QT_QPA_PLATFORM", "xcb");
  // A high-density desktop gets the whole window larger, by a whole factor.
  zmr::qt::ScaleWholeWindows();

  // The program takes no arguments: Qt sees only the program's name, so that
  // options such as -style or -title change nothing.
  static int qtArgc = 1;
  static char* qtArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("zmr-calculate"), nullptr};
  const QtMessageHandler previousHandler = qInstallMessageHandler(PlatformStartHandler);
  QApplication application(qtArgc, qtArgv);
  qInstallMessageHandler(previousHandler);
  // On Wayland, chosen by hand, the window works but is neither placed nor
  // kept on top: said once, then it goes on.
  if (const std::string limits = zmr::PlatformLimits(QGuiApplication::platformName().toStdString());
      !limits.empty()) {
    std::fprintf(stderr, "zmr-calculate: %s\n", limits.c_str());
    std::fflush(stderr);
  }
  QApplication::setWindowIcon(zmr::qt::ApplicationIcon());
  // The class of the window's WM_CLASS, which the desktop entry's
  // StartupWMClass names. No display name: Qt would append it to the caption.
  QApplication::setApplicationName(QString::fromUtf8(zmr::kApplicationTitle));
  QApplication::setDesktopFileName(QStringLiteral("zmr-calculate"));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  zmr::qt::SizeDesktopFontInWindowPixels();

  zmr::qt::CalculatorWindow window(nullptr, zmr::UserDecimalSeparator, zmr::qt::BackgroundPicture);
  window.show();
  QApplication::exec();
  return 0;
}
