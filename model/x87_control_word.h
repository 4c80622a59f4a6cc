// SPDX-License-Identifier: MIT
// The x87 control word the native arithmetic needs, set by the model itself.
//
// Every x87 operation rounds as the thread's control word says: to a 24-, 53-
// or 64-bit significand, in one of four directions, and traps or not on each
// exception. The rating is defined with a 64-bit significand, ties to even,
// and with every exception masked (an overflow must leave an infinity that
// the model then reports, not a trap). That is the word fninit leaves, which
// glibc's and mingw-w64's start-up code set, but nothing keeps it so: the
// Microsoft x64 convention starts threads at 53 bits, and a library or the
// program around the model may change it. So each public function of the
// model that computes sets the word on entry and gives the caller's back on
// exit; an inner one finds it set already and costs a read and a compare.
//
// The asm statements clobber memory: the operations between them read their
// operands from memory (inputs, constants, tables) and leave their results
// in memory (the trace, the returned value), so none can move outside.
#pragma once

#include <cstdint>

#if !defined(__x86_64__) && !defined(__i386__)
#error "the native arithmetic needs an x87: configure with ZMR_SOFT_EXTENDED=ON"
#endif

namespace zmr {
inline namespace native {

// Precision control 11 (64 bits), rounding control 00 (to nearest, ties to
// even), all six exceptions masked; bit 6 is reserved and reads as 1.
inline constexpr std::uint16_t kModelX87ControlWord = 0x037F;
inline constexpr std::uint16_t kX87ExceptionMasks = 0x003F;

inline std::uint16_t ReadX87ControlWord() noexcept {
  std::uint16_t word;
  __asm__ __volatile__("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

inline void WriteX87ControlWord(std::uint16_t word) noexcept {
  __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory");
}

// While it lives, the thread's x87 arithmetic is the model's.
class X87ControlScope {
 public:
  X87ControlScope() noexcept : caller_(ReadX87ControlWord()) {
    if (caller_ != kModelX87ControlWord) WriteX87ControlWord(kModelX87ControlWord);
  }
  ~X87ControlScope() {
    if (caller_ == kModelX87ControlWord) return;
    // The model's operations leave their exception flags set (precision
    // nearly always); under a caller's word that unmasks one of them, the
    // caller's next x87 instruction would trap on a flag that is not its own.
    if ((caller_ & kX87ExceptionMasks) != kX87ExceptionMasks)
      __asm__ __volatile__("fnclex" : : : "memory");
    WriteX87ControlWord(caller_);
  }
  X87ControlScope(const X87ControlScope&) = delete;
  X87ControlScope& operator=(const X87ControlScope&) = delete;

 private:
  std::uint16_t caller_;
};

}  // namespace native
}  // namespace zmr
