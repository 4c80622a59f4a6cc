// SPDX-License-Identifier: MIT
#include "tests/qt/qt_test_environment.h"

#include <QStyleFactory>

#include "qt/whole_window_scale.h"

namespace zmr::testing {

void QtEnvironment::SetUp() {
  static int argc = 1;
  static char name[] = "zmr-ui-test";
  static char* argv[] = {name, nullptr};
  zmr::qt::ScaleWholeWindows();  // as the program starts
  application_ = new QApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZMR calculate"));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  zmr::qt::SizeDesktopFontInWindowPixels();
}

void QtEnvironment::TearDown() {
  delete application_;
  application_ = nullptr;
}

// Registered before main() runs; gtest sets it up only when tests run, not
// while ctest lists them.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace zmr::testing
