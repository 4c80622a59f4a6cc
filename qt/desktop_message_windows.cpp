// SPDX-License-Identifier: MIT
#include "qt/desktop_message_windows.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "form/application_title.h"
#include "qt/stay_on_top.h"

namespace zmr::qt {
namespace {

// A message box centred on the screen. Qt centres a box over its parent,
// and the parent is kept so that the box belongs to the main window (no
// taskbar entry of its own, stacked with it).
class ScreenCentredBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // lays the box out and gives it its size
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // The box gets its frame only once the window manager maps it; the main
    // window's frame, from the same window manager, stands in for it.
    QMargins frameMargins;
    if (owner) {
      const QRect outer = owner->frameGeometry();
      const QRect inner = owner->geometry();
      frameMargins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                              outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    QRect frame = geometry().marginsAdded(frameMargins);
    frame.moveCenter(screen->geometry().center());
    // Once shown, move() places the client area, not the frame.
    move(frame.topLeft() + QPoint(frameMargins.left(), frameMargins.top()));
  }
};

// Takes the main window's always-on-top place while a box is open and gives
// it back afterwards, active again.
class OnTopPause {
 public:
  explicit OnTopPause(QWidget* window) : window_(window) {
    if (window_) SetStaysOnTop(*window_, false);
  }
  ~OnTopPause() {
    if (!window_) return;
    SetStaysOnTop(*window_, true);
    window_->activateWindow();
  }
  OnTopPause(const OnTopPause&) = delete;
  OnTopPause& operator=(const OnTopPause&) = delete;

 private:
  QPointer<QWidget> window_;
};

// Keeps the box wide enough for the window manager to show the whole title:
// a box sized to "Не вбран тип корабля" alone left openbox room for
// "ZMR… ulate" only.
void LeaveRoomForTheTitle(QMessageBox& box) {
  auto* layout = qobject_cast<QGridLayout*>(box.layout());
  if (layout == nullptr) return;
  layout->addItem(new QSpacerItem(MessageWindowMinimumWidth(box.windowTitle()), 0),
                  layout->rowCount(), 0, 1, layout->columnCount());
}

void Show(QWidget* mainWindow, QMessageBox::Icon icon, const QString& text) {
  OnTopPause pause(mainWindow);
  ScreenCentredBox box(icon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok,
                       mainWindow);
  LeaveRoomForTheTitle(box);
  // exec() makes the box application-modal: no click or key reaches the
  // main window until it is closed.
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // Lets the user select the text and copy it.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace

int MessageWindowMinimumWidth(const QString& title) {
  // The title bar's font is the window manager's; a bold version of the
  // desktop's own font stands in for it. Beside the title the bar holds the
  // window's icon and up to four buttons, each about as wide as the bar is
  // high, which is about one and a half lines, plus their spacing.
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(title) + 6 * (metrics.height() * 3 / 2);
}

DesktopMessageWindows::DesktopMessageWindows(QWidget* mainWindow) : mainWindow_(mainWindow) {}

void DesktopMessageWindows::ShowMessage(const QString& text) {
  Show(mainWindow_, QMessageBox::NoIcon, text);
}

void DesktopMessageWindows::ShowError(const QString& text) {
  Show(mainWindow_, QMessageBox::Critical, text);
}

}  // namespace zmr::qt
