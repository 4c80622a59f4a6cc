// SPDX-License-Identifier: MIT
// The floor for start-up measurements: a Qt 6 Widgets window with the
// calculator's 14 controls in their places and nothing else (no picture, no
// rating, no filters). Its place, size and the rating's rectangle are the
// form's, so that it lies where the calculator does.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QToolButton>
#include <QWidget>

#include "form/window_layout.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Windows"));
  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowStaysOnTopHint);
  window.setWindowTitle("bare window");
  window.setFixedSize(zmr::kClientSize.width, zmr::kClientSize.height);
  window.move(zmr::kWindowPlace.x, zmr::kWindowPlace.y);

  auto* picture = new QLabel(&window);
  picture->setGeometry(0, 0, 198, 321);
  const struct {
    const char* text;
    int x;
  } buttons[] = {{"Очистить", 13}, {"Выход", 105}};
  for (const auto& b : buttons) {
    auto* button = new QToolButton(&window);
    button->setText(b.text);
    button->setAutoRaise(true);
    button->setGeometry(b.x, 287, 81, 22);
  }
  (new QLabel("/", &window))->move(149, 196);
  const zmr::Rect rating = zmr::RowOf(zmr::FixedControl::Rating).rect;
  (new QLabel(&window))->setGeometry(rating.left, rating.top, rating.width, rating.height);
  const struct {
    int x, y, w;
  } edits[] = {{138, 38, 48},  {138, 162, 48}, {138, 69, 48}, {138, 99, 48},
               {138, 130, 48}, {117, 193, 31}, {154, 193, 31}};
  for (const auto& e : edits) (new QLineEdit(&window))->setGeometry(e.x, e.y, e.w, 22);
  auto* classes = new QComboBox(&window);
  classes->setEditable(true);
  classes->addItems({"Мановар", "Бэттлшип", "Линкор", "Варшип", "Фрегат", "Т Галлеон", "Корвет",
                     "Пинас", "Галлеон", "Бриг", "Флейт", "Каравелла", "Шхуна", "Люггер", "Шлюп",
                     "Барк", "Баркас"});
  classes->setGeometry(10, 6, 176, 24);
  auto* calibres = new QComboBox(&window);
  calibres->setEditable(true);
  calibres->addItems({"12", "16", "24", "32", "42"});
  calibres->setGeometry(138, 223, 48, 24);

  window.show();
  return app.exec();
}
