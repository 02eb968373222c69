// Errors of the steamcalc C++ API: the exception of the throwing functions
// and the status of the non-throwing ones.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "steamcalc/export.hpp"

namespace steamcalc {

// An argument outside the range that a function accepts, or an argument set
// for which the function has no state (for example an enthalpy beyond the
// state at 800 C). `code()` is the worksheet error code of the function (1 to
// 4, 11 or 12; 0 where the worksheet function has none), `what()` an English
// message (UTF-8) that names the argument, its value and the accepted range,
// and `host_message()` the worksheet host's message of the code, byte for
// byte as the host shows it: Windows-1250 text with its blanks, empty for
// code 0 (`host_message_utf8()` gives it in UTF-8). `argument()` is the
// index of the argument outside its range, or -1 when the error concerns
// the argument set as a whole.
class STEAMCALC_API range_error : public std::out_of_range {
 public:
  range_error(int code, const std::string& message, std::string host_message = {},
              int argument = -1)
      : std::out_of_range(message),
        code_(code),
        argument_(argument),
        host_message_(std::move(host_message)) {}
  range_error(const range_error&) = default;
  range_error& operator=(const range_error&) = default;
  ~range_error() override;

  int code() const noexcept { return code_; }
  int argument() const noexcept { return argument_; }
  const std::string& host_message() const noexcept { return host_message_; }
  std::string host_message_utf8() const;

 private:
  int code_;
  int argument_;
  std::string host_message_;
};

// How a call of a non-throwing function ended. Those functions never throw:
// they return the value with code 0, or NaN with the code of the error.
struct status {
  // The argument count given to a generic call (steamcalc::call) is not the
  // function's.
  static constexpr int wrong_argument_count = -1;

  // 0: the function computed its value (which is NaN where the function has
  // no state); otherwise the worksheet error code, as range_error::code().
  int code = 0;
  // With a nonzero code: the index of the argument outside its range, or -1
  // when the argument set as a whole was refused.
  int argument = -1;

  bool ok() const noexcept { return code == 0; }
};

}  // namespace steamcalc
