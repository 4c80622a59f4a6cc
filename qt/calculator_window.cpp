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

constexpr QPoint kDesignedPlace{394, 212};  // the outer top-left corner
constexpr QSize kClientSize{196, 317};      // exactly the background picture
constexpr int kListRows = 8;
constexpr int kItemHeight = 16;

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QRect Geometry(const zmr::Rect& r) { return {r.left, r.top, r.width, r.height}; }

void SetBackground(QWidget* input, const QColor& colour) {
  QPalette palette = input->palette();
  // An unchanged colour is no change: Qt would repaint on any setPalette.
  if (palette.color(QPalette::Active, QPalette::Base) == colour &&
      palette.isBrushSet(QPalette::Active, QPalette::Base)) {
    return;
  }
  palette.setColor(QPalette::Base, colour);
  input->setPalette(palette);
}

QToolButton* MakeButton(QWidget* parent, QRect geometry, const char* caption) {
  auto* button = new zmr::FlatButton(parent, QString::fromUtf8(caption));
  button->setGeometry(geometry);
  button->setFont(zmr::WindowFont(13, true));
  return button;
}

}  // namespace

TForm1::TForm1(std::unique_ptr<zmr::MessageWindows> messages, SeparatorSource separator,
               std::function<QImage()> picture)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      messages_(messages ? std::move(messages)
                         : std::make_unique<zmr::DesktopMessageWindows>(this)),
      form_(*this, std::move(separator)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(zmr::kWindowCaption));
  // Taskbars and task switchers that show the icon name show the
  // application title, as the program's taskbar entry does.
  setWindowIconText(QString::fromUtf8(zmr::kApplicationTitle));
  setFixedSize(kClientSize);
  move(kDesignedPlace);
  // The window's own background, hidden under the picture.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Base));
  setPalette(palette);
  setAutoFillBackground(true);

  // The controls are born with the window's font and then take their own:
  // give them the one most of them keep, so that no other font is loaded
  // for them meanwhile (each font costs start-up time).
  setFont(zmr::WindowFont(13, true));
  CreateControls(std::move(picture));
  // The window's own font, which no visible control uses.
  setFont(zmr::WindowFont(11, false));
  form_.Start();
  BindEvents();
}

TForm1::~TForm1() {
  QCoreApplication::instance()->removeEventFilter(this);
  // The controls outlive the form (QWidget deletes them later): they report
  // nothing more.
  for (QWidget* input : inputs_) input->disconnect(this);
}

void TForm1::CreateControls(std::function<QImage()> picture) {
  // Creation order is painting order: the picture at the bottom, then the
  // buttons and labels, then the inputs.
  auto* image = new zmr::PictureBox(this, std::move(picture));
  image->setObjectName(QStringLiteral("Image1"));
  // 2 columns and 4 rows larger than the picture, lying outside the window.
  image->setGeometry(0, 0, 198, 321);

  clearButton_ = MakeButton(this, {13, 287, 81, 22}, "Очистить");
  clearButton_->setObjectName(QStringLiteral("SpeedButton1"));
  exitButton_ = MakeButton(this, {105, 287, 81, 22}, "Выход");
  exitButton_->setObjectName(QStringLiteral("SpeedButton2"));

  auto* slash = new QLabel(QStringLiteral("/"), this);
  slash->setObjectName(QStringLiteral("Label2"));
  // A lone slash looks the same unshaped; its font, used by nothing else,
  // then never builds HarfBuzz's copy of the font's tables (75 KB of
  // kerning alone) at start-up.
  QFont slashFont = zmr::WindowFont(13, false);
  slashFont.setStyleStrategy(QFont::PreferNoShaping);
  slash->setFont(slashFont);
  slash->move(149, 196);
  slash->adjustSize();  // as large as its text

  rating_ = new zmr::SelectableLabel(this);
  rating_->setObjectName(QStringLiteral("Label1"));
  rating_->setGeometry(10, 255, 176, 24);
  rating_->setFont(zmr::WindowFont(19, true));
  rating_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  rating_->setAccessibleName(QStringLiteral("Рейтинг"));
  QPalette navy = rating_->palette();
  navy.setColor(QPalette::WindowText, zmr::kNavy);
  rating_->setPalette(navy);

  // The fields before the boxes, as the design creates them; each group
  // top to bottom.
  for (const zmr::InputKind kind : {zmr::InputKind::Field, zmr::InputKind::Box}) {
    for (const zmr::InputRow& row : zmr::InputTable()) {
      if (row.kind == kind) inputs_[static_cast<std::size_t>(row.input)] = CreateInput(row);
    }
  }
  std::array<QWidget*, zmr::kInputCount> byTab{};
  for (const zmr::InputRow& row : zmr::InputTable()) {
    byTab[static_cast<std::size_t>(row.tabPlace)] = Control(row.input);
  }
  for (std::size_t i = 1; i < byTab.size(); ++i) setTabOrder(byTab[i - 1], byTab[i]);
}

QWidget* TForm1::CreateInput(const zmr::InputRow& row) {
  QWidget* control = nullptr;
  if (row.kind == zmr::InputKind::Field) {
    auto* edit = new zmr::PlainEdit(this);
    if (row.maxLength > 0) edit->setMaxLength(row.maxLength);
    control = edit;
  } else {
    auto* box = new zmr::FlatComboBox(this);
    box->setMaxVisibleItems(kListRows);
    for (const std::string_view item : row.items) box->addItem(Utf8(item));
    for (int i = 0; i < box->count(); ++i) {
      box->setItemData(i, QSize(0, kItemHeight), Qt::SizeHintRole);
    }
    box->setCurrentIndex(-1);  // no item chosen yet
    control = box;
  }
  control->setObjectName(QString::fromLatin1(row.designerName));
  control->setGeometry(Geometry(row.rect));
  control->setFont(zmr::WindowFont(13, true));
  control->setAccessibleName(QString::fromUtf8(row.accessibleName));
  return control;
}

void TForm1::BindEvents() {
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
    new zmr::KeyPressFilter(Control(input), [this, input](char32_t& key) {
      key = form_.CharacterTyped(input, key).value_or(0);
    });
  }

  // The inputs' focus events, and the colour scheme changes that
  // only the application object receives, come through eventFilter.
  QCoreApplication::instance()->installEventFilter(this);

  connect(clearButton_, &QToolButton::clicked, this, [this] { form_.ClearPressed(); });
  connect(exitButton_, &QToolButton::clicked, this, [this] { form_.ExitPressed(); });
}

void TForm1::Report(const std::function<void()>& report) { zmr::RunHandler(*this, report); }

std::optional<zmr::Input> TForm1::InputOf(const QObject* object) const {
  const auto found = std::find(inputs_.begin(), inputs_.end(), object);
  if (found == inputs_.end()) return std::nullopt;
  return static_cast<zmr::Input>(found - inputs_.begin());
}

bool TForm1::event(QEvent* event) {
  // The application passes a locale announcement on to every window.
  if (event->type() == QEvent::LocaleChange) form_.LocaleChanged();
  return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance()) {
    // A new desktop colour scheme reaches the application object only.
    if (event->type() == QEvent::ApplicationPaletteChange) {
      for (QWidget* input : inputs_) FollowGreyText(input);
    }
  } else if (event->type() == QEvent::FocusIn) {
    // As the application's filter this sees every object's events.
    if (const std::optional<zmr::Input> input = InputOf(watched)) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Entering by keyboard or by the program selects the whole text, so
      // that typing replaces it; a click places the caret instead.
      if (form_.InputEntered(*input) && reason != Qt::MouseFocusReason) {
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

void TForm1::FollowGreyText(QWidget* input) {
  // The grey is the desktop's; the white input stays white.
  if (input->palette().color(QPalette::Base) != zmr::kWhite)
    SetBackground(input, zmr::GreyTextColour());
}

// --- the form's orders -------------------------------------------------------

void TForm1::ShowText(zmr::Input input, std::string_view text) {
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

void TForm1::ShowColour(zmr::Input input, zmr::InputColour colour) {
  SetBackground(Control(input),
                colour == zmr::InputColour::White ? zmr::kWhite : zmr::GreyTextColour());
}

void TForm1::ShowRating(std::string_view text) {
  const QString shown = Utf8(text);
  rating_->setText(shown);
  // A screen reader announces the label by its name, "Рейтинг", and reads
  // the rating itself from the description.
  rating_->setAccessibleDescription(shown);
}

void TForm1::ShowMessage(std::string_view text) { messages_->ShowMessage(Utf8(text)); }

void TForm1::ShowError(std::string_view text) { messages_->ShowError(Utf8(text)); }

void TForm1::MoveFocus(zmr::Input input) { Control(input)->setFocus(Qt::OtherFocusReason); }

void TForm1::Close() { close(); }
