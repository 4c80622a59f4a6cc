// SPDX-License-Identifier: MIT
// qt_session_replay SESSION_FILE...: the Qt window replays each session
// (tests/support/session.h) as a person takes its steps, through Qt's event
// delivery: keys through the shortcut override and the key press, mouse
// clicks where a person clicks, the clipboard and Shift+Insert, the wheel
// over the input, the box's list opened by its arrow and its row clicked.
// After each step it prints what the window shows, read from the widgets:
// their texts and backgrounds, the rating, the focused input, the message
// window. A fresh window for each session. Status 0; 2 for a usage error
// or a session that cannot be read or taken.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "form/window_layout.h"
#include "model/utf8.h"
#include "qt/calculator_window.h"
#include "qt/desktop_colours.h"
#include "qt/message_windows.h"
#include "qt/typed_character.h"
#include "qt/whole_window_scale.h"
#include "tests/support/session.h"

namespace zmr::testing {
namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

class Replay;

// The message and error windows: modal ones block the handler that opened
// them; these note what the window shows at that moment, which the step's
// block then shows, and return, as if the `ok` that follows had come.
class NotedMessageWindows final : public MessageWindows {
 public:
  explicit NotedMessageWindows(Replay& replay) : replay_(replay) {}
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;

 private:
  Replay& replay_;
};

class Replay {
 public:
  explicit Replay(std::string separator) : separator_(std::move(separator)) {
    window_ = std::make_unique<zmr::qt::CalculatorWindow>(
        std::make_unique<NotedMessageWindows>(*this), [this] { return separator_; });
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get())) throw SessionError("the window is not active");
    for (const InputRow& row : InputTable()) {
      inputs_[static_cast<std::size_t>(row.input)] =
          window_->findChild<QWidget*>(QString::fromLatin1(row.designerName));
    }
    rating_ = window_->findChild<QLabel*>(
        QString::fromLatin1(zmr::RowOf(FixedControl::Rating).designerName));
    clear_ = window_->findChild<QToolButton*>(
        QString::fromLatin1(zmr::RowOf(FixedControl::ClearButton).designerName));
  }

  ~Replay() {
    window_.reset();
    QCoreApplication::processEvents();
  }

  void Take(const Step& step) {
    if (step.kind == StepKind::Ok) {
      if (pending_.empty()) throw SessionError("ok without an open window: " + step.line);
      pending_.pop_front();
      return;
    }
    if (!pending_.empty())
      throw SessionError("a window is open; the step must be ok: " + step.line);
    switch (step.kind) {
      case StepKind::Separator: {
        separator_ = step.text;
        QEvent announcement(QEvent::LocaleChange);
        QApplication::sendEvent(window_.get(), &announcement);
        break;
      }
      case StepKind::Tab:
        QTest::keyClick(Focused(), Qt::Key_Tab);
        break;
      case StepKind::Backtab:
        QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
      case StepKind::Click: {
        // Right of the text, inside the frame: the caret goes to the end.
        QWidget* part = TextPart(step.input);
        QTest::mouseClick(part, Qt::LeftButton, Qt::NoModifier,
                          QPoint(part->width() - 3, part->height() / 2));
        break;
      }
      case StepKind::Type:
        Type(step.text);
        break;
      case StepKind::Paste:
        QGuiApplication::clipboard()->setText(Utf8(step.text));
        QTest::keyClick(Focused(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case StepKind::Wheel:
        TurnWheel(step.input, step.notches);
        break;
      case StepKind::Choose:
        Choose(step.input, step.item);
        break;
      case StepKind::Clear:
        QTest::mouseClick(clear_, Qt::LeftButton);
        break;
      case StepKind::Ok:
        break;
    }
    QCoreApplication::processEvents();
  }

  ShownState Shown() const { return pending_.empty() ? Now() : pending_.front(); }

  void Opened(OpenWindow window, const QString& text) {
    ShownState shown = Now();
    shown.window = window;
    shown.windowText = Utf8(text);
    pending_.push_back(std::move(shown));
  }

 private:
  QWidget* Control(zmr::Input input) const { return inputs_[static_cast<std::size_t>(input)]; }
  QWidget* TextPart(zmr::Input input) const {
    if (auto* box = qobject_cast<QComboBox*>(Control(input))) return box->lineEdit();
    return Control(input);
  }
  QWidget* Focused() const {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) throw SessionError("no widget has the focus");
    return focused;
  }

  ShownState Now() const {
    ShownState shown;
    for (const InputRow& row : InputTable()) {
      const std::size_t i = static_cast<std::size_t>(row.input);
      QWidget* input = inputs_[i];
      shown.texts[i] = Utf8(static_cast<QLineEdit*>(TextPart(row.input))->text());
      shown.colours[i] = input->palette().color(QPalette::Base) == QColorOf(kWhite)
                             ? InputColour::White
                             : InputColour::Grey;
      QWidget* focused = QApplication::focusWidget();
      if (focused != nullptr && (focused == input || focused->parentWidget() == input))
        shown.focus = row.input;
    }
    shown.rating = Utf8(rating_->text());
    return shown;
  }

  void Type(std::string_view keys) {
    while (!keys.empty() && pending_.empty()) {
      const Utf8Character key = FirstUtf8Character(keys);
      if (key.length == 0) throw SessionError("no UTF-8 in a typed text");
      keys.remove_prefix(key.length);
      const std::unique_ptr<QKeyEvent> press = KeyPressTyping(key.code);
      if (!press) throw SessionError("no key types U+" + std::to_string(key.code));
      QTest::sendKeyEvent(QTest::Click, Focused(), static_cast<Qt::Key>(press->key()),
                          press->text(), press->modifiers());
    }
  }

  void TurnWheel(zmr::Input input, int notches) {
    // Over the middle of the input's text part, delivered as Qt delivers a
    // wheel: to the widget under the pointer, then up to its parents until
    // one takes it.
    QWidget* part = TextPart(input);
    const QPoint inPart(part->width() / 2, part->height() / 2);
    const QPoint global = part->mapToGlobal(inPart);
    for (QWidget* target = part; target != nullptr && target != window_.get();
         target = target->parentWidget()) {
      const QPointF at = target->mapFromGlobal(QPointF(global));
      QWheelEvent wheel(at, QPointF(global), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &wheel);
      if (wheel.isAccepted()) break;
    }
  }

  void Choose(zmr::Input input, std::size_t item) {
    auto* box = static_cast<QComboBox*>(Control(input));
    // The arrow button: the right end of the box inside its frame.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                      QPoint(box->width() - kBoxArrowFromRight, box->height() / 2));
    QAbstractItemView* list = box->view();
    if (!list->isVisible()) throw SessionError("the list did not open");
    const QModelIndex index = box->model()->index(static_cast<int>(item), 0);
    list->scrollTo(index);
    // The list takes no release as a choice until a double click's time
    // after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 5);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (list->isVisible()) throw SessionError("the list stayed open");
  }

  // From the box's right edge to the middle of its arrow button.
  static constexpr int kBoxArrowFromRight = 10;

  std::string separator_;
  std::unique_ptr<zmr::qt::CalculatorWindow> window_;
  std::array<QWidget*, kInputCount> inputs_{};
  QLabel* rating_ = nullptr;
  QToolButton* clear_ = nullptr;
  std::deque<ShownState> pending_;
};

void NotedMessageWindows::ShowMessage(const QString& text) {
  replay_.Opened(OpenWindow::Message, text);
}
void NotedMessageWindows::ShowError(const QString& text) {
  replay_.Opened(OpenWindow::Error, text);
}

std::string Replayed(const Session& session) {
  const bool opensWithSeparator =
      !session.steps.empty() && session.steps.front().kind == StepKind::Separator;
  Replay replay(opensWithSeparator ? session.steps.front().text : ",");
  std::string out = StateBlock(0, {}, replay.Shown());
  for (std::size_t i = 0; i < session.steps.size(); ++i) {
    const Step& step = session.steps[i];
    if (!(i == 0 && opensWithSeparator)) replay.Take(step);
    out += StateBlock(i + 1, step.line, replay.Shown());
  }
  return out;
}

}  // namespace
}  // namespace zmr::testing

int main(int argc, char** argv) {
  using namespace zmr::testing;
  if (argc < 2) {
    std::cerr << "usage: qt_session_replay SESSION_FILE...\n";
    return 2;
  }
  // As the program starts, and as the window tests set it up.
  zmr::ScaleWholeWindows();
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("ZMR calculate"));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  zmr::SizeDesktopFontInWindowPixels();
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
      std::cout << "session " << session.name << "\n" << Replayed(session) << std::flush;
    } catch (const SessionError& error) {
      std::cerr << "qt_session_replay: " << argv[i] << ": " << error.what() << "\n";
      return 2;
    }
  }
  return std::cout ? 0 : 2;
}
