// SPDX-License-Identifier: MIT
#include "qt/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

#include <exception>

namespace zmr::qt {

PictureBox::PictureBox(QWidget* parent, std::function<QImage()> decode)
    : QWidget(parent), decode_(std::move(decode)) {
  // The image covers every pixel it is drawn over.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& PictureBox::picture() {
  if (decode_) {
    auto decode = std::move(decode_);
    decode_ = nullptr;
    try {
      picture_ = decode();
    } catch (const std::exception& error) {
      // Painting runs inside Qt's frames; without its picture the window
      // still works, on its plain background.
      qWarning("The background picture could not be decoded: %s", error.what());
    }
  }
  return picture_;
}

void PictureBox::paintEvent(QPaintEvent* event) {
  const QImage& image = picture();
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().brush(QPalette::Window));
  if (!image.isNull()) painter.drawImage(QPoint(0, 0), image);
}

}  // namespace zmr::qt
