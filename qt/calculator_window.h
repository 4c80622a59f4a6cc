// SPDX-License-Identifier: MIT
// The calculator window on Qt: a view of the calculator form. It builds its
// controls from the form's table of inputs, turns Qt's events into the
// form's entry points and the form's orders into widget calls, and keeps
// Qt's own matters: fonts, pixels, the message boxes, focus events, the
// desktop's colour scheme and locale announcements.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "form/calculator_form.h"
#include "form/calculator_view.h"
#include "qt/message_windows.h"

class QLabel;
class QToolButton;

namespace zmr::qt {

// The window's object name is its designer name, "Form1", as its controls'
// are theirs (Edit1 .. Edit7, ComboBox1, ComboBox2, Label1, Label2, Image1,
// SpeedButton1, SpeedButton2), which is how tests, screen readers and the
// desktop find them.
class CalculatorWindow final : public QWidget, private zmr::CalculatorView {
 public:
  // Where the window takes the user's decimal separator from, as UTF-8: at
  // start and again on each locale announcement. The program passes the
  // reader of the user's LC_NUMERIC; tests pass a fixed one.
  using SeparatorSource = zmr::CalculatorForm::SeparatorSource;

  // `messages` null: real modal message boxes. `separator` null: "," as the
  // window was designed with. `picture` null: no background picture.
  explicit CalculatorWindow(std::unique_ptr<MessageWindows> messages = nullptr,
                            SeparatorSource separator = nullptr,
                            std::function<QImage()> picture = nullptr);
  ~CalculatorWindow() override;

  // What the window shows comes from here: the texts, the coefficients and
  // the separator it holds.
  const zmr::CalculatorForm& form() const { return form_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // zmr::CalculatorView: the form's orders.
  void ShowText(zmr::Input input, std::string_view text) override;
  void ShowColour(zmr::Input input, zmr::InputColour colour) override;
  void ShowRating(std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void MoveFocus(zmr::Input input) override;
  void Close() override;

  void CreateControls(std::function<QImage()> picture);
  QWidget* CreateInput(const zmr::InputRow& row);
  void BindEvents();
  // Reports an event to the form. What Qt hands over is converted inside the
  // handler boundary, so that not even a failed conversion crosses Qt.
  void Report(const std::function<void()>& report);
  std::optional<zmr::Input> InputOf(const QObject* object) const;
  QWidget* Control(zmr::Input input) const { return inputs_[static_cast<std::size_t>(input)]; }
  void FollowGreyText(QWidget* input);

  std::unique_ptr<MessageWindows> messages_;
  zmr::CalculatorForm form_;
  // Indexed by zmr::Input.
  std::array<QWidget*, zmr::kInputCount> inputs_{};
  QLabel* rating_ = nullptr;
  QToolButton* clearButton_ = nullptr;
  QToolButton* exitButton_ = nullptr;
  // No input has had the focus yet.
  bool opening_ = true;
};

}  // namespace zmr::qt
