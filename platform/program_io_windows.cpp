// SPDX-License-Identifier: MIT
// A command-line program on Windows. Windows speaks UTF-16 where the program
// speaks UTF-8: the arguments come through wmain, file names go to _wopen, and
// a console is written and read as characters. Everything else is bytes, as
// they are: a redirected standard output gets UTF-8 with LF line ends, and
// standard input is read in binary mode (no CR LF folding, no end at Ctrl+Z).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/program_io.h"
#include "platform/wide_text.h"

namespace zmr {
namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

// The C library's number for what Windows reports, so that strerror says it
// in the words the program uses on every system.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    default:
      return EIO;
  }
}

// In pieces that never part a surrogate pair.
bool WriteToConsole(HANDLE console, std::string_view text) {
  const std::wstring wide = Wide(text);
  std::size_t done = 0;
  while (done < wide.size()) {
    auto units = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 4096));
    if (done + units < wide.size() && IS_HIGH_SURROGATE(wide[done + units - 1])) --units;
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + done, units, &written, nullptr) || written == 0) {
      errno = ErrnoOf(GetLastError());
      return false;
    }
    done += written;
  }
  return true;
}

bool WriteBytes(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(text.size(), std::size_t{1} << 20));
    if (!WriteFile(file, text.data(), size, &written, nullptr)) {
      errno = ErrnoOf(GetLastError());
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

bool WriteTo(DWORD stream, std::string_view text) {
  const HANDLE handle = GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;  // the stream was closed before the program started
    return false;
  }
  return IsConsole(handle) ? WriteToConsole(handle, text) : WriteBytes(handle, text);
}

// Standard input typed on a console: read as characters, handed on as UTF-8.
// Ctrl+Z ends it, as in any Windows console program.
class ConsoleInput {
 public:
  std::ptrdiff_t Read(HANDLE console, char* buffer, std::size_t size) {
    while (taken_ == pending_.size()) {
      if (ended_) return 0;
      wchar_t units[2048];
      DWORD got = 0;
      if (!ReadConsoleW(console, units, 2048, &got, nullptr)) {
        errno = ErrnoOf(GetLastError());
        return -1;
      }
      if (got == 0) return 0;
      std::wstring typed = carried_ + std::wstring(units, got);
      carried_.clear();
      if (const std::size_t end = typed.find(L'\x1A'); end != std::wstring::npos) {
        typed.resize(end);
        ended_ = true;
      } else if (IS_HIGH_SURROGATE(typed.back())) {
        carried_ = typed.back();  // its other half comes with the next read
        typed.pop_back();
      }
      pending_ = Utf8(typed);
      taken_ = 0;
    }
    const std::size_t count = std::min(size, pending_.size() - taken_);
    std::memcpy(buffer, pending_.data() + taken_, count);
    taken_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  std::string pending_;
  std::size_t taken_ = 0;
  std::wstring carried_;
  bool ended_ = false;
};

}  // namespace

bool WriteStandardOutput(std::string_view text) {
  return text.empty() || WriteTo(STD_OUTPUT_HANDLE, text);
}

void WriteStandardError(std::string_view text) { (void)WriteTo(STD_ERROR_HANDLE, text); }

int OpenForReading(std::string_view name) {
  const std::wstring wide = Wide(name);
  // _wopen refuses a folder as access denied; say what it is, as POSIX does.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return -1;
  }
  return _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

std::ptrdiff_t ReadSome(int input, char* buffer, std::size_t size) {
  if (input == kStandardInput) {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (IsConsole(handle)) {
      static ConsoleInput console;
      return console.Read(handle, buffer, size);
    }
  }
  return _read(input, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

void CloseInput(int input) { _close(input); }

}  // namespace zmr

int wmain(int argc, wchar_t** argv) {
  _setmode(zmr::kStandardInput, _O_BINARY);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(zmr::Utf8(argv[i]));
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return zmr::ProgramMain(argc, pointers.data());
}
