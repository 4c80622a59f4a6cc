// SPDX-License-Identifier: MIT
// The window's background picture: a JPEG built into the program and the
// libjpeg decoder that turns it into an image.
#pragma once

#include <QImage>

#include <span>
#include <string>

namespace zmr {

// The built-in JPEG file, exactly as in assets/background.jpg.
std::span<const unsigned char> BackgroundPictureJpeg();

// The built-in picture decoded at full size in 24-bit colour (196x317,
// QImage::Format_RGB32: 8 bits a channel and a padding byte). Decoded on the first call; later
// calls return the same image. Throws std::runtime_error with libjpeg's message if the built-in
// file cannot be decoded.
QImage DecodeBackgroundPicture();

// Decodes any JPEG file in memory to a QImage::Format_RGB32 image at full
// size, loading libjpeg for the time it takes (JpegLibrary). Returns a null
// image if the bytes are not a complete, valid JPEG (truncated or corrupt
// data included) or libjpeg cannot be loaded; `error`, if given, then
// receives libjpeg's or the loader's message. Never aborts the process.
QImage DecodeJpeg(std::span<const unsigned char> bytes, std::string* error = nullptr);

}  // namespace zmr
