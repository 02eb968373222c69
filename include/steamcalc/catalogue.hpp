// The worksheet functions as data: names, arguments with their units and
// ranges, descriptions, the texts the worksheet host registers, and a call
// by name or by entry with an array of arguments. Everything here comes
// from the one table the worksheet functions themselves are generated from,
// so it describes exactly what the functions of steamcalc/water_steam.hpp,
// steamcalc/gas.hpp and steamcalc/cross_flow.hpp do.
//
// English texts and units are UTF-8 ("°C"); the host texts are the bytes
// the worksheet host receives, in Windows-1250 (utf8_from_cp1250 converts
// them). All of it is constant data: no call allocates, and any number of
// threads may use it at once.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "steamcalc/error.hpp"
#include "steamcalc/export.hpp"

namespace steamcalc {

inline constexpr std::size_t max_arguments = 5;

// One argument of a function.
struct argument_info {
  std::string_view name;      // as in the parameter text: "t"
  std::string_view quantity;  // what it stands for: "temperature"
  std::string_view unit;      // worksheet unit: "°C"; empty for a pure number
  // Whether the function tests the argument. A tested argument is accepted
  // when low <= x <= high (both included; NaN fails) and otherwise refused
  // with `code`; an untested one is passed on as it is (code 0).
  bool tested;
  double low;
  double high;
  int code;
};

// One function.
struct function_info {
  std::string_view name;                   // worksheet name: "h_tp"
  std::string_view parameters;             // parameter text: "t,p"
  std::string_view description;            // what the result is, in English
  std::string_view result_unit;            // worksheet unit of the result; empty for a pure number
  std::string_view family;                 // the group of functions it belongs to, in English
  std::size_t arity;                       // 1, 2 or 5
  argument_info arguments[max_arguments];  // the first `arity` ones
  // A test on the whole argument set, after the ranges (FiCross, dtCross):
  // `set_rule` names the quantities it computes, `set_codes` the codes it
  // returns (0: unused). Empty and {0, 0} for the other functions.
  std::string_view set_rule;
  int set_codes[2];
  // The texts registered with the worksheet host, Windows-1250.
  std::string_view host_description;
  // Name of the worksheet function that the host calls (h_tpFun).
  std::string_view worksheet_function;
  std::size_t index;         // position in the host's stored order, 0-based
  std::size_t registration;  // position in the host's registration order, 0-based
};

// The functions in stored order, as an array.
class function_list {
 public:
  constexpr function_list(const function_info* first, std::size_t size) noexcept
      : first_(first), size_(size) {}
  constexpr const function_info* begin() const noexcept { return first_; }
  constexpr const function_info* end() const noexcept { return first_ + size_; }
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr const function_info& operator[](std::size_t i) const noexcept { return first_[i]; }

 private:
  const function_info* first_;
  std::size_t size_;
};

// All the functions, in the order the worksheet host stores them.
STEAMCALC_API function_list functions() noexcept;

// The function of that name (case-sensitive), or nullptr.
STEAMCALC_API const function_info* find_function(std::string_view name) noexcept;

// Calls `f` (one of functions(), or a copy of one) with `count` arguments
// in its units, exactly as its named form does (steamcalc::h_tp and the
// rest): the same value bit for bit, and steamcalc::range_error when an
// argument is outside its range. std::invalid_argument when `count` is not
// f.arity, when `f` is no function of functions(), or for a name that is
// none.
STEAMCALC_API double call(const function_info& f, const double* args, std::size_t count);
STEAMCALC_API double call(std::string_view name, std::initializer_list<double> args);

// The non-throwing form: the value with s.code 0, or NaN with the error
// code (status::wrong_argument_count when `count` is not f.arity or `f` is
// no function of functions()).
STEAMCALC_API double call(const function_info& f, const double* args, std::size_t count,
                          status& s) noexcept;

// The worksheet host's message of error `code` (1 to 15), Windows-1250 with
// its blanks, as the host shows it; empty for any other code.
STEAMCALC_API std::string_view host_error_message(int code) noexcept;

// An English statement of error `code`, UTF-8; empty for an unknown code.
STEAMCALC_API std::string_view error_message(int code) noexcept;

// UTF-8 form of a Windows-1250 text. Bytes that the code page leaves
// undefined become U+FFFD.
STEAMCALC_API std::string utf8_from_cp1250(std::string_view text);

}  // namespace steamcalc
