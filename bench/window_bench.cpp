// SPDX-License-Identifier: MIT
// One recomputation through the real window on Qt's offscreen platform: a
// field's text changes, its change handler rates, the label shows the new
// text. Run build/bench/window_bench.
//
// The timed loops deliver no paint events: the label's repaint is queued
// and left to the event loop, which does not run inside them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>

#include "qt/calculator_window.h"
#include "qt/message_windows.h"

namespace {

// Counts instead of opening modal windows; the first example shows neither.
class CountingMessageWindows final : public zmr::qt::MessageWindows {
 public:
  void ShowMessage(const QString&) override { ++shown; }
  void ShowError(const QString&) override { ++shown; }
  int shown = 0;
};

CountingMessageWindows* g_messages = nullptr;
zmr::qt::CalculatorWindow* g_window = nullptr;

// Chooses `item` in a box with the Down key, as the user would.
bool ChooseByKeys(QComboBox* box, const QString& item) {
  box->setFocus(Qt::TabFocusReason);
  for (int i = 0; i <= box->count() && box->currentText() != item; ++i)
    QTest::keyClick(box, Qt::Key_Down);
  return box->currentText() == item;
}

// The window's controls by their designer names, as its object names.
template <typename T>
T* Named(zmr::qt::CalculatorWindow& w, const char* name) {
  return w.findChild<T*>(QString::fromLatin1(name));
}

// The first worked example: "122.60".
bool FillFirstExample(zmr::qt::CalculatorWindow& w) {
  if (!ChooseByKeys(Named<QComboBox>(w, "ComboBox1"), QString::fromUtf8("Фрегат"))) return false;
  const struct {
    const char* name;
    const char* text;
  } fields[] = {{"Edit1", "3000"}, {"Edit3", "14,5"}, {"Edit4", "35,2"},
                {"Edit5", "0,45"}, {"Edit2", "2000"}, {"Edit6", "150"}};
  for (const auto& field : fields) Named<QLineEdit>(w, field.name)->setText(field.text);
  if (!ChooseByKeys(Named<QComboBox>(w, "ComboBox2"), "24")) return false;
  Named<QLineEdit>(w, "Edit7")->setText("450");
  return Named<QLabel>(w, "Label1")->text() == "122.60";
}

void CheckNothingShown(benchmark::State& state) {
  if (g_messages->shown != 0) state.SkipWithError("a message or error window was shown");
}

// setText runs the field's change handler and the rating synchronously.
void SetTextToNewLabel(benchmark::State& state) {
  QLineEdit* hull = Named<QLineEdit>(*g_window, "Edit1");
  const QLabel* rating = Named<QLabel>(*g_window, "Label1");
  const QString texts[2] = {"3001", "3000"};
  hull->setText(texts[0]);
  const QString labels[2] = {rating->text(), "122.60"};
  hull->setText(texts[1]);
  if (labels[0] == labels[1]) state.SkipWithError("3001 rates as 3000");
  int i = 0;
  for (auto _ : state) {
    hull->setText(texts[i]);
    QString label = rating->text();
    benchmark::DoNotOptimize(label);
    if (label != labels[i]) {
      state.SkipWithError("unexpected label");
      break;
    }
    i ^= 1;
  }
  CheckNothingShown(state);
  hull->setText("3000");
}
BENCHMARK(SetTextToNewLabel);

// A typed digit and Backspace: each key runs through the keystroke filter,
// the field, the change handler and the rating, so two recomputations per
// iteration.
void TypedKeyToNewLabel(benchmark::State& state) {
  QLineEdit* hull = Named<QLineEdit>(*g_window, "Edit1");
  const QLabel* rating = Named<QLabel>(*g_window, "Label1");
  hull->setFocus(Qt::MouseFocusReason);
  hull->end(false);
  for (auto _ : state) {
    QTest::keyClick(hull, Qt::Key_1, Qt::NoModifier);
    QString typed = rating->text();
    QTest::keyClick(hull, Qt::Key_Backspace, Qt::NoModifier);
    QString erased = rating->text();
    benchmark::DoNotOptimize(typed);
    benchmark::DoNotOptimize(erased);
    if (erased != "122.60" || typed == erased) {
      state.SkipWithError("unexpected label");
      break;
    }
  }
  state.SetItemsProcessed(2 * static_cast<std::int64_t>(state.iterations()));
  CheckNothingShown(state);
}
BENCHMARK(TypedKeyToNewLabel);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  auto messages = std::make_unique<CountingMessageWindows>();
  g_messages = messages.get();
  zmr::qt::CalculatorWindow window(std::move(messages), [] { return std::string(","); });
  g_window = &window;
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window) || !FillFirstExample(window)) {
    std::fprintf(stderr, "window_bench: the first example did not rate as 122.60\n");
    return 1;
  }
  QApplication::processEvents();  // the paints of the filling, out of the way

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
