// The four errors a rating can end with. Each carries the message the user
// sees (without the full stop the error window adds).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace zmr {

class RatingError : public std::runtime_error {
 public:
  explicit RatingError(std::string message)
      : std::runtime_error(message), message_(std::move(message)) {}
  // The error's type name as the user may report it, e.g. "EConvertError".
  virtual std::string_view name() const noexcept = 0;
  // The whole message; what() stops at a NUL that a pasted text may carry.
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

// A text that is not a number, or a number beyond the 80-bit range.
class EConvertError final : public RatingError {
 public:
  explicit EConvertError(std::string_view text);
  std::string_view name() const noexcept override { return "EConvertError"; }
};

class EZeroDivide final : public RatingError {
 public:
  EZeroDivide() : RatingError("Floating point division by zero") {}
  std::string_view name() const noexcept override { return "EZeroDivide"; }
};

class EInvalidOp final : public RatingError {
 public:
  EInvalidOp() : RatingError("Invalid floating point operation") {}
  std::string_view name() const noexcept override { return "EInvalidOp"; }
};

class EOverflow final : public RatingError {
 public:
  EOverflow() : RatingError("Floating point overflow") {}
  std::string_view name() const noexcept override { return "EOverflow"; }
};

}  // namespace zmr
