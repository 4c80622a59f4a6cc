// SPDX-License-Identifier: MIT
#include "calculator_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSize>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <variant>

#include "application_title.h"
#include "desktop_colours.h"
#include "desktop_message_windows.h"
#include "flat_button.h"
#include "flat_combo_box.h"
#include "handler_boundary.h"
#include "key_press_filter.h"
#include "keystroke_filters.h"
#include "picture_box.h"
#include "plain_edit.h"
#include "rating.h"
#include "window_font.h"

TForm1* Form1 = nullptr;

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

QLineEdit* MakeEdit(QWidget* parent, QRect geometry, int maxLength, const char* accessibleName) {
  auto* edit = new zmr::PlainEdit(parent);
  edit->setGeometry(geometry);
  edit->setFont(zmr::WindowFont(13, true));
  edit->setMaxLength(maxLength);
  edit->setAccessibleName(QString::fromUtf8(accessibleName));
  return edit;
}

QComboBox* MakeBox(QWidget* parent, QRect geometry, const QStringList& items,
                   const char* accessibleName) {
  auto* box = new zmr::FlatComboBox(parent);
  box->setGeometry(geometry);
  box->setFont(zmr::WindowFont(13, true));
  box->setMaxVisibleItems(kListRows);
  box->addItems(items);
  for (int i = 0; i < box->count(); ++i) {
    box->setItemData(i, QSize(0, kItemHeight), Qt::SizeHintRole);
  }
  box->setCurrentIndex(-1);  // no item chosen yet
  box->setAccessibleName(QString::fromUtf8(accessibleName));
  return box;
}

QToolButton* MakeButton(QWidget* parent, QRect geometry, const char* caption) {
  auto* button = new zmr::FlatButton(parent, QString::fromUtf8(caption));
  button->setGeometry(geometry);
  button->setFont(zmr::WindowFont(13, true));
  return button;
}

void Apply(char32_t& key, std::optional<char32_t> passed) { key = passed.value_or(0); }

}  // namespace

TForm1::Registration::Registration(TForm1* window) : window_(window) { Form1 = window; }

TForm1::Registration::~Registration() {
  if (Form1 == window_) Form1 = nullptr;
}

TForm1::TForm1(std::unique_ptr<zmr::MessageWindows> messages, SeparatorSource separator,
               std::function<QImage()> picture)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      registration_(this),
      messages_(messages ? std::move(messages)
                         : std::make_unique<zmr::DesktopMessageWindows>(this)),
      readSeparator_(separator ? std::move(separator) : [] { return std::string(","); }),
      separator_(readSeparator_()) {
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
  BindEvents();
}

TForm1::~TForm1() { QCoreApplication::instance()->removeEventFilter(this); }

void TForm1::CreateControls(std::function<QImage()> picture) {
  // Creation order is painting order: the picture at the bottom, then the
  // buttons and labels, then the inputs.
  Image1 = new zmr::PictureBox(this, std::move(picture));
  // 2 columns and 4 rows larger than the picture, lying outside the window.
  Image1->setGeometry(0, 0, 198, 321);

  SpeedButton1 = MakeButton(this, {13, 287, 81, 22}, "Очистить");
  SpeedButton2 = MakeButton(this, {105, 287, 81, 22}, "Выход");

  Label2 = new QLabel(QStringLiteral("/"), this);
  // A lone slash looks the same unshaped; its font, used by nothing else,
  // then never builds HarfBuzz's copy of the font's tables (75 KB of
  // kerning alone) at start-up.
  QFont slashFont = zmr::WindowFont(13, false);
  slashFont.setStyleStrategy(QFont::PreferNoShaping);
  Label2->setFont(slashFont);
  Label2->move(149, 196);
  Label2->adjustSize();  // as large as its text

  Label1 = new QLabel(this);
  Label1->setGeometry(10, 255, 176, 24);
  Label1->setFont(zmr::WindowFont(19, true));
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setAccessibleName(QStringLiteral("Рейтинг"));
  QPalette navy = Label1->palette();
  navy.setColor(QPalette::WindowText, zmr::kNavy);
  Label1->setPalette(navy);

  Edit1 = MakeEdit(this, {138, 38, 48, 22}, 5, "Корпус");
  Edit2 = MakeEdit(this, {138, 162, 48, 22}, 4, "Трюм");
  Edit3 = MakeEdit(this, {138, 69, 48, 22}, 5, "Скорость");
  Edit4 = MakeEdit(this, {138, 99, 48, 22}, 5, "Маневренность");
  Edit5 = MakeEdit(this, {138, 130, 48, 22}, 5, "Бейдевинд");
  Edit6 = MakeEdit(this, {117, 193, 31, 22}, 3, "Команда м/о, слева");
  Edit7 = MakeEdit(this, {154, 193, 31, 22}, 3, "Команда м/о, справа");

  QStringList classes;
  for (const zmr::ShipClassRow& row : zmr::ShipClassTable()) classes << Utf8(row.name);
  ComboBox1 = MakeBox(this, {10, 6, 176, 24}, classes, "Тип корабля");
  ComboBox1->setEditText(Utf8(zmr::kClassPlaceholder));
  ComboBox2 = MakeBox(this, {138, 223, 48, 24}, {"12", "16", "24", "32", "42"}, "Вооружение");

  // The nine inputs, each once, in the order allGray greys them, with the
  // handlers the design binds to each: <name>Change runs the row's change,
  // <name>KeyPress applies its filter (KeyPress), <name>Enter is allGray,
  // then the input white (Enter). Tab order runs top to bottom and left to
  // right; the names do not follow it (Edit2, the hold field, is the fifth).
  using F = Filter;
  inputs_ = {{
      // control   name         tab  filter         change
      {ComboBox1, "ComboBox1", 0, F::DiscardAll, &TForm1::ComboBox1Change},  // ComboBox1KeyPress, ComboBox1Enter
      {ComboBox2, "ComboBox2", 8, F::DiscardAll, &TForm1::SUMM},  // ComboBox2Change, ComboBox2KeyPress, ComboBox2Enter
      {Edit1, "Edit1", 1, F::DigitsOnly, &TForm1::SUMM},  // Edit1Change, Edit1KeyPress, Edit1Enter
      {Edit2, "Edit2", 5, F::DigitsOnly, &TForm1::SUMM},  // Edit2Change, Edit2KeyPress, Edit2Enter
      {Edit3, "Edit3", 2, F::Decimal, &TForm1::SUMM},     // Edit3Change, Edit3KeyPress, Edit3Enter
      {Edit4, "Edit4", 3, F::Decimal, &TForm1::SUMM},     // Edit4Change, Edit4KeyPress, Edit4Enter
      {Edit5, "Edit5", 4, F::Decimal, &TForm1::SUMM},     // Edit5Change, Edit5KeyPress, Edit5Enter
      {Edit6, "Edit6", 6, F::DigitsOnly, &TForm1::SUMM},  // Edit6Change, Edit6KeyPress, Edit6Enter
      {Edit7, "Edit7", 7, F::DigitsOnly, &TForm1::SUMM},  // Edit7Change, Edit7KeyPress, Edit7Enter
  }};

  std::array<QWidget*, 9> byTab{};
  for (const Input& input : inputs_) {
    input.control->setObjectName(QString::fromLatin1(input.name));
    byTab[static_cast<std::size_t>(input.tabOrder)] = input.control;
  }
  for (std::size_t i = 1; i < byTab.size(); ++i) setTabOrder(byTab[i - 1], byTab[i]);
  allGray();

  Image1->setObjectName(QStringLiteral("Image1"));
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2->setObjectName(QStringLiteral("Label2"));
}

void TForm1::BindEvents() {
  for (const Input& input : inputs_) {
    if (auto* edit = qobject_cast<QLineEdit*>(input.control)) {
      // A field's change runs whenever its text really changes, typed or
      // set by the program.
      connect(edit, &QLineEdit::textChanged, this, Handler(input.change));
    } else {
      // A box's change runs for the user's choices and edits only.
      // editTextChanged follows every change of the text and nothing else:
      // Qt's own matching of the text against the items on Enter or on
      // leaving the box selects an item with the same text, which changes no
      // text. The program's own texts are kept out by SetBoxTextSilently.
      connect(static_cast<QComboBox*>(input.control), &QComboBox::editTextChanged, this,
              Handler(input.change));
    }
    new zmr::KeyPressFilter(input.control, [this, &input](char32_t& key) {
      // A key handler that fails lets nothing through.
      if (!zmr::RunHandler(*messages_, [&] { KeyPress(input, key); })) key = 0;
    });
  }

  // The inputs' focus events, and the colour scheme changes that
  // only the application object receives, come through eventFilter.
  QCoreApplication::instance()->installEventFilter(this);

  connect(SpeedButton1, &QToolButton::clicked, this, Handler(&TForm1::SpeedButton1Click));
  connect(SpeedButton2, &QToolButton::clicked, this, Handler(&TForm1::SpeedButton2Click));
}

void TForm1::Guarded(const std::function<void()>& handler) { zmr::RunHandler(*messages_, handler); }

std::function<void()> TForm1::Handler(void (TForm1::*handler)()) {
  return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
}

std::array<QLineEdit*, 7> TForm1::NumberFields() const {
  // The table's fields come in its order: Edit1 to Edit7.
  std::array<QLineEdit*, 7> fields{};
  auto next = fields.begin();
  for (const Input& input : inputs_) {
    if (auto* field = qobject_cast<QLineEdit*>(input.control)) *next++ = field;
  }
  return fields;
}

const TForm1::Input* TForm1::InputOf(const QObject* object) const {
  const auto found = std::find_if(inputs_.begin(), inputs_.end(),
                                  [object](const Input& input) { return input.control == object; });
  return found == inputs_.end() ? nullptr : &*found;
}

bool TForm1::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::LocaleChange:
      // The application passes a locale announcement on to every window.
      Guarded([this] { separator_ = readSeparator_(); });
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance()) {
    // A new desktop colour scheme reaches the application object only.
    if (event->type() == QEvent::ApplicationPaletteChange) {
      for (const Input& input : inputs_) FollowGrayText(input.control);
    }
  } else if (event->type() == QEvent::FocusIn) {
    // As the application's filter this sees every object's events.
    if (const Input* input = InputOf(watched)) {
      InputEntered(*input, static_cast<QFocusEvent*>(event)->reason());
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::InputEntered(const Input& input, Qt::FocusReason reason) {
  // Focus returning from another program, a message window or a popup
  // enters nothing: the input is the one entered last.
  if (input.control == entered_) return;
  entered_ = input.control;
  // Entering by keyboard or by the program selects the whole text, so that
  // typing replaces it; a click places the caret instead.
  if (reason != Qt::MouseFocusReason) {
    if (auto* edit = qobject_cast<QLineEdit*>(input.control)) {
      edit->selectAll();
    } else if (auto* box = qobject_cast<QComboBox*>(input.control); box && box->lineEdit()) {
      box->lineEdit()->selectAll();
    }
  }
  Guarded([this, &input] { Enter(input); });
}

void TForm1::FollowGrayText(QWidget* input) {
  // The grey is the desktop's; the white input stays white.
  if (input->palette().color(QPalette::Base) != zmr::kWhite) SetBackground(input, zmr::GrayTextColour());
}

void TForm1::SetBoxTextSilently(QComboBox* box, const QString& text) {
  const QSignalBlocker silence(box);
  box->setCurrentIndex(-1);  // no item chosen, as at start
  box->setEditText(text);
}

char32_t TForm1::DecimalMark() const {
  const std::u32string mark = QString::fromStdString(separator_).toStdU32String();
  return mark.empty() ? U',' : mark.front();
}

// --- the rating --------------------------------------------------------------

void TForm1::ShowResult(const QString& text) {
  Label1->setText(text);
  // A screen reader announces the label by its name, "Рейтинг", and reads
  // the rating itself from the description.
  Label1->setAccessibleDescription(text);
}

void TForm1::SUMM() {
  // The model reads UTF-8 views; these buffers hold the texts meanwhile.
  std::array<QByteArray, 7> edits;
  const std::array<QLineEdit*, 7> fields = NumberFields();
  std::transform(fields.begin(), fields.end(), edits.begin(),
                 [](const QLineEdit* field) { return field->text().toUtf8(); });
  const QByteArray shipClass = ComboBox1->currentText().toUtf8();
  const QByteArray calibre = ComboBox2->currentText().toUtf8();
  zmr::RatingInputs inputs{View(shipClass), {}, View(calibre)};
  std::transform(edits.begin(), edits.end(), inputs.edits.begin(), View);

  const zmr::RatingOutcome outcome = zmr::Rate(inputs, coefficients_, separator_);
  if (const auto* label = std::get_if<zmr::RatingLabel>(&outcome)) {
    ShowResult(Utf8(label->text));
  } else if (std::holds_alternative<zmr::RatingNoClass>(outcome)) {
    messages_->ShowMessage(Utf8(zmr::kNoClassMessage));
  } else if (const auto* failure = std::get_if<zmr::RatingFailure>(&outcome)) {
    // The label keeps its text; the message is shown whole, even past a
    // pasted NUL.
    messages_->ShowError(QString::fromStdString(failure->message));
  }
}

void TForm1::ComboBox1Change() {
  zmr::LookUpClass(ComboBox1->currentText().toStdString(), coefficients_);
  SUMM();
}

// --- keystroke filters ---------------------------------------------------------

void TForm1::KeyPress(const Input& input, char32_t& key) {
  switch (input.filter) {
    case Filter::DigitsOnly:
      Apply(key, zmr::DigitsOnlyFilter(key));
      break;
    case Filter::Decimal: {
      // The decimal filter reads its own field's whole text.
      const std::string text = static_cast<const QLineEdit*>(input.control)->text().toStdString();
      Apply(key, zmr::DecimalFilter(key, text, DecimalMark()));
      break;
    }
    case Filter::DiscardAll:
      Apply(key, zmr::DiscardAllFilter(key));
      break;
  }
}

// --- focus highlighting, Clear and Exit ----------------------------------------

void TForm1::allGray() {
  for (const Input& input : inputs_) SetBackground(input.control, zmr::GrayTextColour());
}

void TForm1::Enter(const Input& input) {
  allGray();
  SetBackground(input.control, zmr::kWhite);
}

void TForm1::Clear() {
  // Each field that held text raises its change now; the rating it runs
  // stops at once at Edit1, the first field emptied and the first it reads.
  for (QLineEdit* edit : NumberFields()) edit->setText(QString());
  ShowResult(QString());
  SetBoxTextSilently(ComboBox1, Utf8(zmr::kClassPlaceholder));
  SetBoxTextSilently(ComboBox2, QString());
  ComboBox1->setFocus(Qt::OtherFocusReason);
}

void TForm1::SpeedButton1Click() { Clear(); }
void TForm1::SpeedButton2Click() { close(); }
