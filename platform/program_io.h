// SPDX-License-Identifier: MIT
// What a command-line program asks of the system, in UTF-8 on every system:
// its arguments, its standard output and error, and the files it reads.
// program_io_posix.cpp passes the bytes through; program_io_windows.cpp
// speaks UTF-16 where Windows does (arguments, file names, the console).
#pragma once

#include <cstddef>
#include <string_view>

namespace zmr {

// The program's own main, given its arguments in UTF-8. The system's entry
// point (main, or wmain on Windows) calls it once standard input is set up
// for bytes.
int ProgramMain(int argc, char** argv);

// Writes all of text, UTF-8, to standard output: as it is to a file or pipe
// (no line-end translation), as characters to a Windows console. False with
// errno set when it cannot.
bool WriteStandardOutput(std::string_view text);
// The same for standard error, where a failure has nowhere to be told.
void WriteStandardError(std::string_view text);

// The descriptor of standard input.
inline constexpr int kStandardInput = 0;
// Opens the file named in UTF-8 for reading its bytes: a descriptor, or -1
// with errno set.
int OpenForReading(std::string_view name);
// Reads up to size bytes: how many, 0 at the end, -1 with errno set.
std::ptrdiff_t ReadSome(int input, char* buffer, std::size_t size);
void CloseInput(int input);

}  // namespace zmr
