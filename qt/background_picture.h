// SPDX-License-Identifier: MIT
// The window's background picture: assets/background.jpg, decoded when the
// program is built and held in it as pixels.
#pragma once

#include <QImage>

namespace zmr::qt {

// The picture at full size, 196x317, in the window's own pixel layout
// (QImage::Format_RGB32: 0xffRRGGBB, 8 bits a channel). Its pixels are
// libjpeg's decode of the JPEG. The image reads the program's own copy of
// them: nothing is decoded, allocated or copied, and every call shares it.
QImage BackgroundPicture();

}  // namespace zmr::qt
