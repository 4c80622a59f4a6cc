// SPDX-License-Identifier: MIT
// The calculator window: its controls, the current class coefficients, and
// the handlers that tie the controls to the rating model.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "message_windows.h"
#include "ship_class_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zmr {
class PictureBox;
}

class TForm1 final : public QWidget {
 public:
  // Where the window takes the user's decimal separator from, as UTF-8: at
  // start and again on each locale announcement. The program passes the
  // reader of the user's LC_NUMERIC; tests pass a fixed one.
  using SeparatorSource = std::function<std::string()>;

  // `messages` null: real modal message boxes. `separator` null: "," as the
  // window was designed with. `picture` null: no background picture.
  explicit TForm1(std::unique_ptr<zmr::MessageWindows> messages = nullptr,
                  SeparatorSource separator = nullptr,
                  std::function<QImage()> picture = nullptr);
  ~TForm1() override;

  // The controls, by their designer names (also their object names), in
  // declaration order.
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  zmr::PictureBox* Image1;
  QComboBox* ComboBox1;
  QLabel* Label2;
  QLabel* Label1;
  QComboBox* ComboBox2;

  const zmr::ClassCoefficients& coefficients() const { return coefficients_; }
  const std::string& decimalSeparator() const { return separator_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The keystroke filter an input's key-press handler applies.
  enum class Filter { DigitsOnly, Decimal, DiscardAll };

  // One of the nine inputs, described once (see CreateControls). Its
  // handlers are named after it: <name>Change runs `change`, <name>KeyPress
  // applies `filter`, and <name>Enter is allGray, then this input white.
  struct Input {
    QWidget* control;
    const char* name;  // the designer name
    int tabOrder;
    Filter filter;
    void (TForm1::*change)();
  };

  // Sets Form1 for as long as the window lives: as the window's first
  // member it is set before any other member is built and cleared after all
  // of them are destroyed; only QWidget's own teardown, which deletes the
  // controls, comes after.
  class Registration {
   public:
    explicit Registration(TForm1* window);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

   private:
    TForm1* window_;
  };

  // The rating: reads the inputs, asks the model, shows the outcome. It is
  // also the change handler of Edit1 to Edit7 and ComboBox2, which do
  // nothing else.
  void SUMM();
  // Sets the result label's text.
  void ShowResult(const QString& text);
  // Empties the inputs and the result, puts the placeholder back and
  // focuses the class box.
  void Clear();
  // The nine inputs grey.
  void allGray();

  // The class box's change handler: the class lookup, then SUMM.
  void ComboBox1Change();
  // Every input's key-press handler: its filter on the typed character.
  void KeyPress(const Input& input, char32_t& key);
  // Every input's focus-enter handler.
  void Enter(const Input& input);

  void SpeedButton1Click();
  void SpeedButton2Click();

  void CreateControls(std::function<QImage()> picture);
  void BindEvents();
  // Every handler runs through here, the one place where its errors stop.
  void Guarded(const std::function<void()>& handler);
  std::function<void()> Handler(void (TForm1::*handler)());
  // The seven number fields, Edit1 to Edit7, in the model's order.
  std::array<QLineEdit*, 7> NumberFields() const;
  const Input* InputOf(const QObject* object) const;
  // Sets a box's text as the program, which is no change event of the box.
  static void SetBoxTextSilently(QComboBox* box, const QString& text);
  void InputEntered(const Input& input, Qt::FocusReason reason);
  void FollowGrayText(QWidget* input);
  // The decimal separator as the one character the decimal fields type.
  char32_t DecimalMark() const;

  Registration registration_;
  std::unique_ptr<zmr::MessageWindows> messages_;
  SeparatorSource readSeparator_;
  std::string separator_;
  zmr::ClassCoefficients coefficients_;
  // The nine inputs in the order they are greyed.
  std::array<Input, 9> inputs_{};
  // The input the window's focus last entered; focus coming back to it from
  // another window or a popup is no new entry.
  QPointer<QWidget> entered_;
};

// The one calculator window: set while it lives, from the start of its
// construction to its destruction, null otherwise.
extern TForm1* Form1;
