// SPDX-License-Identifier: MIT
#include "qt/background_picture.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include "qt/jpeg_library.h"

// Defined in the source generated from assets/background.jpg at build time.
extern const unsigned char zmr_background_jpeg[];
extern const std::size_t zmr_background_jpeg_size;

namespace zmr {
namespace {

// libjpeg reports errors by calling error_exit, which must not return; the
// default one ends the process. Ours jumps back to Decode() instead. Warnings
// (corrupt or missing data that libjpeg would paper over with grey) are
// treated as errors too: a picture is either decoded exactly or not at all.
struct ErrorManager {
  jpeg_error_mgr pub;  // first member: libjpeg sees a jpeg_error_mgr*
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) ErrorExit(cinfo);  // a warning
}

// QImage::Format_RGB32 holds a pixel as the 32-bit number 0xffRRGGBB;
// libjpeg-turbo writes its bytes in memory order, the padding byte as 0xff.
// That is the window's own pixel layout: the picture is drawn by copying
// its rows, where a 24-bit image would be converted on every paint, and
// Qt starts two worker threads to do that.
constexpr J_COLOR_SPACE kRgb32ColourSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Runs the whole decompression. Everything it changes lives outside this
// frame, and no object with a destructor is alive here when libjpeg jumps
// back, so the longjmp skips nothing.
bool Decode(const JpegLibrary& jpeg, jpeg_decompress_struct& cinfo, ErrorManager& err,
            std::span<const unsigned char> bytes, QImage& image) {
  if (setjmp(err.jump) != 0) return false;
  jpeg.create_decompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);  // jpeg_create_decompress
  jpeg.mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg.read_header(&cinfo, TRUE);
  cinfo.out_color_space = kRgb32ColourSpace;
  cinfo.scale_num = 1;
  cinfo.scale_denom = 1;
  jpeg.start_decompress(&cinfo);
  if (cinfo.output_components != 4) {
    std::snprintf(err.message, sizeof err.message, "unexpected %d output components",
                  cinfo.output_components);
    return false;
  }
  image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                 QImage::Format_RGB32);
  if (image.isNull()) {
    std::snprintf(err.message, sizeof err.message, "cannot allocate %ux%u image",
                  cinfo.output_width, cinfo.output_height);
    return false;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
    jpeg.read_scanlines(&cinfo, &row, 1);
  }
  jpeg.finish_decompress(&cinfo);
  return true;
}

}  // namespace

std::span<const unsigned char> BackgroundPictureJpeg() {
  return {zmr_background_jpeg, zmr_background_jpeg_size};
}

QImage DecodeJpeg(std::span<const unsigned char> bytes, std::string* error) {
  if (bytes.empty()) {
    if (error != nullptr) *error = "empty JPEG data";
    return {};
  }
  const JpegLibrary jpeg;
  if (!jpeg.loaded()) {
    if (error != nullptr) *error = jpeg.error();
    return {};
  }
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg.std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  QImage image;
  const bool ok = Decode(jpeg, cinfo, err, bytes, image);
  jpeg.destroy_decompress(&cinfo);  // also after a failed jpeg_create_decompress
  if (!ok) {
    if (error != nullptr) *error = err.message;
    return {};
  }
  return image;
}

QImage DecodeBackgroundPicture() {
  // Decoded on first use; if that throws, the next call tries again.
  static const QImage picture = [] {
    std::string error;
    QImage image = DecodeJpeg(BackgroundPictureJpeg(), &error);
    if (image.isNull()) throw std::runtime_error("background picture: " + error);
    return image;
  }();
  return picture;
}

}  // namespace zmr
