// SPDX-License-Identifier: MIT
// A single-line field drawn flat: its background and a plain one-pixel dark
// border instead of a sunken edge.
#pragma once

#include "qt/single_line_field.h"

namespace zmr::qt {

class PlainEdit final : public SingleLineField {
 public:
  explicit PlainEdit(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zmr::qt
