// SPDX-License-Identifier: MIT
// The picture control: draws one image at its own size with its top-left
// corner at (0, 0), neither stretched nor centred.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace zmr::qt {

class PictureBox final : public QWidget {
 public:
  // `decode` yields the image; it runs once, when the control is first drawn.
  PictureBox(QWidget* parent, std::function<QImage()> decode);

  // The image drawn, decoding it if that has not happened yet.
  const QImage& picture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<QImage()> decode_;
  QImage picture_;
};

}  // namespace zmr::qt
