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
  // Where the window takes the decimal separator from; by default the
  // user's LC_NUMERIC, read now and again on each locale change.
  using SeparatorSource = std::function<std::string()>;

  // `messages` null: real modal message boxes. `picture` null: no background
  // picture is drawn.
  explicit TForm1(std::unique_ptr<zmr::MessageWindows> messages = nullptr,
                  SeparatorSource separator = nullptr,
                  std::function<QImage()> picture = nullptr);
  ~TForm1() override;

  // The controls, by their designer names, in declaration order.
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
  // The rating: reads the inputs, asks the model, shows the outcome.
  void SUMM();
  // Sets the result label's text.
  void ShowResult(const QString& text);
  // Empties the inputs and the result, puts the placeholder back and
  // focuses the class box.
  void Clear();
  // The nine inputs grey.
  void allGray();

  void ComboBox1Change();
  void ComboBox2Change();
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void Edit4Change();
  void Edit5Change();
  void Edit6Change();
  void Edit7Change();

  void ComboBox1KeyPress(char32_t& key);
  void ComboBox2KeyPress(char32_t& key);
  void Edit1KeyPress(char32_t& key);
  void Edit2KeyPress(char32_t& key);
  void Edit3KeyPress(char32_t& key);
  void Edit4KeyPress(char32_t& key);
  void Edit5KeyPress(char32_t& key);
  void Edit6KeyPress(char32_t& key);
  void Edit7KeyPress(char32_t& key);

  void ComboBox1Enter();
  void ComboBox2Enter();
  void Edit1Enter();
  void Edit2Enter();
  void Edit3Enter();
  void Edit4Enter();
  void Edit5Enter();
  void Edit6Enter();
  void Edit7Enter();

  // The decimal separator as the one character the decimal fields type.
  char32_t DecimalMark() const;

  void SpeedButton1Click();
  void SpeedButton2Click();

  void CreateControls(std::function<QImage()> picture);
  void BindEvents();
  // Every handler runs through here, the one place where its errors stop.
  void Guarded(const std::function<void()>& handler);
  std::function<void()> Handler(void (TForm1::*handler)());
  std::function<void(char32_t&)> KeyHandler(void (TForm1::*handler)(char32_t&));
  // Sets a box's text as the program, which is no change event of the box.
  void SetBoxTextSilently(QComboBox* box, const QString& text);
  std::array<QWidget*, 9> inputsInGrayOrder() const;
  void InputEntered(QWidget* input, Qt::FocusReason reason);
  void FollowGrayText(QWidget* input);

  std::unique_ptr<zmr::MessageWindows> messages_;
  SeparatorSource readSeparator_;
  std::string separator_;
  zmr::ClassCoefficients coefficients_;
  // The input the window's focus last entered; focus coming back to it from
  // another window or a popup is no new entry.
  QPointer<QWidget> entered_;
  // True while the program sets a box's text.
  bool settingBoxText_ = false;
};

// The one calculator window, set while it exists.
extern TForm1* Form1;
