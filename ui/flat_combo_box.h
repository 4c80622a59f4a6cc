// An editable drop-down box drawn flat: a soft one-pixel frame around the
// text field in its background colour and a flat drop-down button.
#pragma once

#include <QComboBox>

namespace zmr {

class FlatComboBox final : public QComboBox {
 public:
  explicit FlatComboBox(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zmr
