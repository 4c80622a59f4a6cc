// SPDX-License-Identifier: MIT
// libjpeg's decompression functions, loaded for as long as a JpegLibrary
// lives. The program decodes one picture, once, at start-up: linked for
// good, the library's half megabyte of code and tables would stay mapped
// for the program's whole life (and it would sit in the search path of
// every symbol the dynamic linker resolves at start).
#pragma once

#include <cstddef>
#include <cstdio>  // jpeglib.h uses FILE without declaring it
#include <string>

#include <jpeglib.h>

namespace zmr {

class JpegLibrary {
 public:
  // Loads the library; if that fails, loaded() is false and error() says
  // why.
  JpegLibrary();
  // Unloads it: nothing that came from it (error managers, their messages)
  // may be used after this.
  ~JpegLibrary();
  JpegLibrary(const JpegLibrary&) = delete;
  JpegLibrary& operator=(const JpegLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

  // The file name the library is loaded by, its soname ("libjpeg.so.62").
  static const char* FileName();

  // libjpeg's functions of the same names (jpeg_std_error, ...); all set
  // when loaded().
  decltype(&jpeg_std_error) std_error = nullptr;
  decltype(&jpeg_CreateDecompress) create_decompress = nullptr;
  decltype(&jpeg_mem_src) mem_src = nullptr;
  decltype(&jpeg_read_header) read_header = nullptr;
  decltype(&jpeg_start_decompress) start_decompress = nullptr;
  decltype(&jpeg_read_scanlines) read_scanlines = nullptr;
  decltype(&jpeg_finish_decompress) finish_decompress = nullptr;
  decltype(&jpeg_destroy_decompress) destroy_decompress = nullptr;

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace zmr
