// SPDX-License-Identifier: MIT
#include "qt/calculator_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSize>
#include <QToolButton>

#include <algorithm>
#include <string_view>

#include "form/application_title.h"
#include "form/handler_boundary.h"
#include "form/window_layout.h"
#include "qt/desktop_colours.h"
#include "qt/desktop_message_windows.h"
#include "qt/flat_button.h"
#include "qt/flat_combo_box.h"
#include "qt/key_press_filter.h"
#include "qt/picture_box.h"
#include "qt/plain_edit.h"
#include "qt/selectable_label.h"
#include "qt/window_font.h"

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QRect Geometry(const zmr::Rect& r) { return {r.left, r.top, r.width, r.height}; }

// The control's designer name, and its accessible name where it has one.
void Name(QWidget* control, const zmr::FixedControlRow& row) {
  control->setObjectName(QString::fromLatin1(row.designerName));
  if (row.role != zmr::AccessibleRole::None) {
    control->setAccessibleName(QString::fromUtf8(row.accessibleName));
  }
}

// How Qt says the focus came, in the form's words.
zmr::FocusCause CauseOf(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      return zmr::FocusCause::Keyboard;
    case Qt::MouseFocusReason:
      return zmr::FocusCause::Mouse;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
      return zmr::FocusCause::ComingBack;
    default:
      return zmr::FocusCause::Program;
  }
}

void SetBackground(QWidget* input, const QColor& colour) {
  QPalette palette = input->palette();
  palette.setColor(QPalette::Base, colour);
  input->setPalette(palette);
}

QToolButton* MakeButton(QWidget* parent, zmr::FixedControl control) {
  const zmr::FixedControlRow& row = zmr::RowOf(control);
  auto* button = new zmr::qt::FlatButton(parent, Utf8(row.text));
  Name(button, row);
  button->setGeometry(Geometry(row.rect));
  button->setFont(zmr::qt::WindowFont(row.font));
  return button;
}

}  // namespace

zmr::qt::CalculatorWindow::CalculatorWindow(std::unique_ptr<zmr::qt::MessageWindows> messages,
                                            SeparatorSource separator,
                                            std::function<QImage()> picture)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      messages_(messages ? std::move(messages)
                         : std::make_unique<zmr::qt::DesktopMessageWindows>(this)),
      form_(*this, std::move(separator)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(zmr::kWindowCaption));
  // Taskbars and task switchers that show the icon name show the
  // application title, as the program's taskbar entry does.
  setWindowIconText(QString::fromUtf8(zmr::kApplicationTitle));
  setFixedSize(zmr::kClientSize.width, zmr::kClientSize.height);
  move(zmr::kWindowPlace.x, zmr::kWindowPlace.y);
  // The window's own background, hidden under the picture.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Base));
  setPalette(palette);
  setAutoFillBackground(true);

  // The controls are born with the window's font and then take their own:
  // give them the one most of them keep, so that no other font is loaded
  // for them meanwhile (each font costs start-up time).
  setFont(zmr::qt::WindowFont(zmr::kInputFont));
  CreateControls(std::move(picture));
  // The window's own font, which no visible control uses.
  setFont(zmr::qt::WindowFont(zmr::kWindowFont));
  form_.Start();
  BindEvents();
}

zmr::qt::CalculatorWindow::~CalculatorWindow() {
  QCoreApplication::instance()->removeEventFilter(this);
  // The controls outlive the form (QWidget deletes them later): they report
  // nothing more.
  for (QWidget* input : inputs_) input->disconnect(this);
}

void zmr::qt::CalculatorWindow::CreateControls(std::function<QImage()> picture) {
  // Creation order is painting order: the picture at the bottom, then the
  // buttons and labels, then the inputs.
  using enum zmr::FixedControl;
  const zmr::FixedControlRow& picturePlace = zmr::RowOf(Picture);
  auto* image = new zmr::qt::PictureBox(this, std::move(picture));
  Name(image, picturePlace);
  image->setGeometry(Geometry(picturePlace.rect));

  clearButton_ = MakeButton(this, ClearButton);
  exitButton_ = MakeButton(this, ExitButton);

  const zmr::FixedControlRow& slashPlace = zmr::RowOf(Slash);
  auto* slash = new QLabel(Utf8(slashPlace.text), this);
  Name(slash, slashPlace);
  // A lone slash looks the same unshaped; its font, used by nothing else,
  // then never builds HarfBuzz's copy of the font's tables (75 KB of
  // kerning alone) at start-up.
  QFont slashFont = zmr::qt::WindowFont(slashPlace.font);
  slashFont.setStyleStrategy(QFont::PreferNoShaping);
  slash->setFont(slashFont);
  slash->move(slashPlace.rect.left, slashPlace.rect.top);
  slash->adjustSize();  // as large as its text

  const zmr::FixedControlRow& ratingPlace = zmr::RowOf(Rating);
  rating_ = new zmr::qt::SelectableLabel(this);
  Name(rating_, ratingPlace);
  rating_->setGeometry(Geometry(ratingPlace.rect));
  rating_->setFont(zmr::qt::WindowFont(ratingPlace.font));
  rating_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QPalette navy = rating_->palette();
  navy.setColor(QPalette::WindowText, zmr::qt::QColorOf(zmr::kNavy));
  rating_->setPalette(navy);

  // The fields before the boxes, as the design creates them; each group
  // top to bottom.
  for (const zmr::InputKind kind : {zmr::InputKind::Field, zmr::InputKind::Box}) {
    for (const zmr::InputRow& row : zmr::InputTable()) {
      if (row.kind == kind) inputs_[static_cast<std::size_t>(row.input)] = CreateInput(row);
    }
  }
  // The table's order is the tab order.
  for (std::size_t i = 1; i < inputs_.size(); ++i) setTabOrder(inputs_[i - 1], inputs_[i]);
}

QWidget* zmr::qt::CalculatorWindow::CreateInput(const zmr::InputRow& row) {
  QWidget* control = nullptr;
  if (row.kind == zmr::InputKind::Field) {
    auto* edit = new zmr::qt::PlainEdit(this);
    if (row.maxLength > 0) edit->setMaxLength(row.maxLength);
    control = edit;
  } else {
    auto* box = new zmr::qt::FlatComboBox(this);
    box->setMaxVisibleItems(zmr::kListRows);
    for (const std::string_view item : row.items) box->addItem(Utf8(item));
    for (int i = 0; i < box->count(); ++i) {
      box->setItemData(i, QSize(0, zmr::kListItemHeight), Qt::SizeHintRole);
    }
    box->setCurrentIndex(-1);  // no item chosen yet
    control = box;
  }
  control->setObjectName(QString::fromLatin1(row.designerName));
  control->setGeometry(Geometry(row.rect));
  control->setFont(zmr::qt::WindowFont(zmr::kInputFont));
  control->setAccessibleName(QString::fromUtf8(row.accessibleName));
  return control;
}

void zmr::qt::CalculatorWindow::BindEvents() {
  for (const zmr::InputRow& row : zmr::InputTable()) {
    const zmr::Input input = row.input;
    const auto changed = [this, input](const QString& text) {
      Report([&] { form_.TextChanged(input, View(text.toUtf8())); });
    };
    if (auto* edit = qobject_cast<QLineEdit*>(Control(input))) {
      // A field's change comes whenever its text really changes by the
      // user's hand; the program's own texts are set silently (ShowText).
      connect(edit, &QLineEdit::textChanged, this, changed);
    } else {
      // editTextChanged follows every change of the box's text and nothing
      // else: Qt's own matching of the text against the items on Enter or
      // on leaving the box selects an item with the same text, which
      // changes no text.
      connect(static_cast<QComboBox*>(Control(input)), &QComboBox::editTextChanged, this, changed);
    }
    new zmr::qt::KeyPressFilter(Control(input), [this, input](char32_t& key) {
      key = form_.CharacterTyped(input, key).value_or(0);
    });
  }

  // The inputs' focus events, and the colour scheme changes that
  // only the application object receives, come through eventFilter.
  QCoreApplication::instance()->installEventFilter(this);

  connect(clearButton_, &QToolButton::clicked, this, [this] { form_.ClearPressed(); });
  connect(exitButton_, &QToolButton::clicked, this, [this] { form_.ExitPressed(); });
}

void zmr::qt::CalculatorWindow::Report(const std::function<void()>& report) {
  zmr::RunHandler(*this, report);
}

std::optional<zmr::Input> zmr::qt::CalculatorWindow::InputOf(const QObject* object) const {
  const auto found = std::find(inputs_.begin(), inputs_.end(), object);
  if (found == inputs_.end()) return std::nullopt;
  return static_cast<zmr::Input>(found - inputs_.begin());
}

bool zmr::qt::CalculatorWindow::event(QEvent* event) {
  // The application passes a locale announcement on to every window.
  if (event->type() == QEvent::LocaleChange) form_.LocaleChanged();
  return QWidget::event(event);
}

bool zmr::qt::CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance()) {
    // A new desktop colour scheme reaches the application object only.
    if (event->type() == QEvent::ApplicationPaletteChange) {
      for (QWidget* input : inputs_) FollowGreyText(input);
    }
  } else if (event->type() == QEvent::FocusIn) {
    // As the application's filter this sees every object's events.
    if (const std::optional<zmr::Input> input = InputOf(watched)) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The window's first activation gives the focus to the first input:
      // that is the window's start, which the program enters, not a return.
      const zmr::FocusCause cause = opening_ && reason == Qt::ActiveWindowFocusReason
                                        ? zmr::FocusCause::Program
                                        : CauseOf(reason);
      opening_ = false;
      if (form_.InputEntered(*input, cause)) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control(*input))) {
          edit->selectAll();
        } else if (auto* box = qobject_cast<QComboBox*>(Control(*input)); box && box->lineEdit()) {
          box->lineEdit()->selectAll();
        }
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void zmr::qt::CalculatorWindow::FollowGreyText(QWidget* input) {
  // The grey is the desktop's; the white input stays white. An unchanged
  // grey is no change: Qt would repaint on any setPalette.
  const QColor shown = input->palette().color(QPalette::Active, QPalette::Base);
  const QColor grey = zmr::qt::QColorOf(input->palette(), zmr::kUnfocusedInput);
  if (shown != zmr::qt::QColorOf(zmr::kWhite) && shown != grey) SetBackground(input, grey);
}

// --- the form's orders -------------------------------------------------------

void zmr::qt::CalculatorWindow::ShowText(zmr::Input input, std::string_view text) {
  const QString shown = Utf8(text);
  if (auto* edit = qobject_cast<QLineEdit*>(Control(input))) {
    const QSignalBlocker silence(edit);
    edit->setText(shown);
  } else {
    auto* box = static_cast<QComboBox*>(Control(input));
    const QSignalBlocker silence(box);
    box->setCurrentIndex(-1);  // no item chosen, as at start
    box->setEditText(shown);
  }
}

void zmr::qt::CalculatorWindow::ShowColour(zmr::Input input, zmr::InputColour colour) {
  QWidget* control = Control(input);
  SetBackground(control, colour == zmr::InputColour::White
                             ? zmr::qt::QColorOf(zmr::kWhite)
                             : zmr::qt::QColorOf(control->palette(), zmr::kUnfocusedInput));
}

void zmr::qt::CalculatorWindow::ShowRating(std::string_view text) {
  const QString shown = Utf8(text);
  rating_->setText(shown);
  // A screen reader announces the label by its name, "Рейтинг", and reads
  // the rating itself from the description.
  rating_->setAccessibleDescription(shown);
}

void zmr::qt::CalculatorWindow::ShowMessage(std::string_view text) {
  messages_->ShowMessage(Utf8(text));
}

void zmr::qt::CalculatorWindow::ShowError(std::string_view text) {
  messages_->ShowError(Utf8(text));
}

void zmr::qt::CalculatorWindow::MoveFocus(zmr::Input input) {
  Control(input)->setFocus(Qt::OtherFocusReason);
}

void zmr::qt::CalculatorWindow::Close() { close(); }
