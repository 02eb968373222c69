// Errors of the steamcalc C++ API.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace steamcalc {

// An argument outside the range that a function accepts, or an argument set
// for which the function has no state (for example an enthalpy beyond the
// state at 800 C). `code()` is the worksheet error code of the function (1 to
// 4, 11 or 12; 0 where the worksheet function has none), `what()` an English
// message that names the argument, its value and the accepted range, and
// `host_message()` the worksheet host's message of the code (Windows-1250
// text, empty for code 0).
class range_error : public std::out_of_range {
 public:
  range_error(int code, const std::string& message, std::string host_message = {})
      : std::out_of_range(message), code_(code), host_message_(std::move(host_message)) {}

  int code() const noexcept { return code_; }
  const std::string& host_message() const noexcept { return host_message_; }

 private:
  int code_;
  std::string host_message_;
};

}  // namespace steamcalc
