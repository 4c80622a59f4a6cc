// SPDX-License-Identifier: MIT
#include "qt/jpeg_library.h"

#include <dlfcn.h>

namespace zmr {
namespace {

// Opens the JPEG library at run time and fills a table of function pointers from it, all or
// nothing. The constructor opens the file, then has Resolve look up one name after another; one
// failure closes the library again, so a non-null handle means the whole table is set.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr) error = std::string(JpegLibrary::FileName()) + " has no " + name;
  return function != nullptr;
}

}  // namespace

const char* JpegLibrary::FileName() { return ZMR_JPEG_LIBRARY; }

JpegLibrary::JpegLibrary() : handle_(dlopen(ZMR_JPEG_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    error_ = reason != nullptr ? reason : "cannot load " ZMR_JPEG_LIBRARY;
    return;
  }
  // && stops at the first missing name, so error_ reports that one and the later pointers stay
  // null.
  const bool all = Resolve(handle_, "jpeg_std_error", std_error, error_) &&
                   Resolve(handle_, "jpeg_CreateDecompress", create_decompress, error_) &&
                   Resolve(handle_, "jpeg_mem_src", mem_src, error_) &&
                   Resolve(handle_, "jpeg_read_header", read_header, error_) &&
                   Resolve(handle_, "jpeg_start_decompress", start_decompress, error_) &&
                   Resolve(handle_, "jpeg_read_scanlines", read_scanlines, error_) &&
                   Resolve(handle_, "jpeg_finish_decompress", finish_decompress, error_) &&
                   Resolve(handle_, "jpeg_destroy_decompress", destroy_decompress, error_);
  if (!all) {
    dlclose(handle_);
    // Null makes loaded() false and keeps the destructor from closing the handle again.
    handle_ = nullptr;
  }
}

JpegLibrary::~JpegLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

}  // namespace zmr
