// SPDX-License-Identifier: MIT
#include "tests/qt/session_replayer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <deque>
#include <memory>

#include "form/window_layout.h"
#include "model/utf8.h"
#include "qt/calculator_window.h"
#include "qt/desktop_colours.h"
#include "qt/message_windows.h"
#include "qt/typed_character.h"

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
class NotedMessageWindows final : public zmr::qt::MessageWindows {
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
    // A window the form would not have opened, or one it opens and the
    // window does not, must not stop the replay: its states show it.
    if (step.kind == StepKind::Ok) {
      if (!pending_.empty()) pending_.pop_front();
      return;
    }
    pending_.clear();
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
      shown.colours[i] = input->palette().color(QPalette::Base) == zmr::qt::QColorOf(kWhite)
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
      const std::unique_ptr<QKeyEvent> press = zmr::qt::KeyPressTyping(key.code);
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

// Takes every step of the session in a new window, calling `shown` with
// each block's number, heading and state.
template <typename Shown>
void TakeAll(const Session& session, Shown shown) {
  const bool opensWithSeparator =
      !session.steps.empty() && session.steps.front().kind == StepKind::Separator;
  Replay replay(opensWithSeparator ? session.steps.front().text : ",");
  shown(0, std::string_view(), replay.Shown());
  for (std::size_t i = 0; i < session.steps.size(); ++i) {
    const Step& step = session.steps[i];
    // The first separator is the one the window opened with.
    if (!(i == 0 && opensWithSeparator)) replay.Take(step);
    shown(i + 1, std::string_view(step.line), replay.Shown());
  }
}

}  // namespace

std::string ReplayedStates(const Session& session) {
  std::string out;
  TakeAll(session, [&](std::size_t number, std::string_view line, const ShownState& shown) {
    out += StateBlock(number, line, shown);
  });
  return out;
}

ShownState ReplayedLastState(const Session& session) {
  ShownState last;
  TakeAll(session, [&](std::size_t, std::string_view, const ShownState& shown) { last = shown; });
  return last;
}

}  // namespace zmr::testing
