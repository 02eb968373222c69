/*
 * Turns the rows of the host's function table into constant records and calls a worksheet function
 * through its record. A lookup by name gives a record, whose index then picks the entry point in
 * the host's catalogue. The non-throwing call reports its outcome in a status, and the throwing
 * calls run through it and turn a nonzero code into an exception.
 */
#include "steamcalc/catalogue.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "api/call.h"
#include "host/catalogue.h"
#include "host/errors.h"
#include "host/functions.h"
#include "host/mcad.h"

namespace steamcalc {

namespace {

// A null text becomes an empty view, because a string_view must not be built from a null pointer.
constexpr std::string_view text(const char* s) { return s == nullptr ? std::string_view() : s; }

constexpr argument_info argumentOf(const host::Argument& a) {
  // Code 0 marks an argument without a range test; its limits are then given as 0, so readers must
  // look at the flag first.
  const bool tested = a.range.code != 0;
  return {text(a.name), text(a.quantity),          text(a.unit),
          tested,       tested ? a.range.lo : 0.0, tested ? a.range.hi : 0.0,
          a.range.code};
}

constexpr function_info infoOf(std::size_t i) {
  const host::Function& f = host::kFunctions[i];
  function_info info{text(f.name),
                     text(f.parameters),
                     text(f.description),
                     text(f.resultUnit),
                     text(host::familyTitle(f.family)),
                     f.property.arity,
                     {},
                     text(f.setRule),
                     {f.setCodes[0], f.setCodes[1]},
                     text(f.hostDescription),
                     text(f.entry),
                     i,
                     host::registrationIndex(i)};
  // Only the first arity entries are filled; the others keep their empty initial values.
  for (std::size_t k = 0; k < f.property.arity; ++k) info.arguments[k] = argumentOf(f.args[k]);
  return info;
}

template <std::size_t... I>
constexpr std::array<function_info, sizeof...(I)> infos(std::index_sequence<I...>) {
  return {{infoOf(I)...}};
}

// Constant data of the library, complete before any code runs.
constexpr std::array<function_info, host::kFunctionCount> kInfo =
    infos(std::make_index_sequence<host::kFunctionCount>{});

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// For a record of two arguments called with three: "h_tp takes 2 arguments (t,p), got 3".
std::string countMessage(const function_info& f, std::size_t count) {
  return std::string(f.name) + " takes " + std::to_string(f.arity) + " argument" +
         (f.arity == 1 ? "" : "s") + " (" + std::string(f.parameters) + "), got " +
         std::to_string(count);
}

// Whether f is one of functions(), or a copy of one.
bool known(const function_info& f) {
  // The bound comes first, so that a foreign index never reads past kInfo.
  return f.index < kInfo.size() && kInfo[f.index].name == f.name;
}

}  // namespace

function_list functions() noexcept { return {kInfo.data(), kInfo.size()}; }

// The pointer leads into constant data and stays valid for the whole run.
const function_info* find_function(std::string_view name) noexcept {
  for (const function_info& f : kInfo) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

double call(const function_info& f, const double* args, std::size_t count, status& s) noexcept {
  const std::size_t i = f.index;
  // The arity is taken from kInfo and not from f, since a caller may have changed its copy and the
  // count decides which entry type is called below.
  if (!known(f) || count != kInfo[i].arity) {
    s.code = status::wrong_argument_count;
    s.argument = -1;
    return kNaN;
  }
  // Through the record the host receives, by the entry point's own type.
  const host::EntryPoint& entry = host::kCatalogue[i].lpfnMyCFunction;
  COMPLEXSCALAR x[max_arguments] = {};
  for (std::size_t k = 0; k < count; ++k) x[k].real = args[k];
  COMPLEXSCALAR result{0.0, 0.0};
  switch (count) {
    case 1:
      s.code = entry.one(&result, &x[0]);
      break;
    case 2:
      s.code = entry.two(&result, &x[0], &x[1]);
      break;
    // The rows have one, two or five arguments, so what is left here is five.
    default:
      s.code = entry.five(&result, &x[0], &x[1], &x[2], &x[3], &x[4]);
      break;
  }
  if (s.code != 0) {
    s.argument = detail::failedArgument(i, args);
    return kNaN;
  }
  s.argument = -1;
  return result.real;
}

double call(const function_info& f, const double* args, std::size_t count) {
  // This test must precede the reads of kInfo[f.index] below.
  if (!known(f)) throw std::invalid_argument("no function of steamcalc::functions()");
  if (count != f.arity) throw std::invalid_argument(countMessage(f, count));
  status s;
  const double value = call(f, args, count, s);
  // A copy of a row whose arity was changed is no call of its function.
  if (s.code == status::wrong_argument_count) {
    // The message uses the table's own record: in the changed copy the arity equals the count, and
    // the text would contradict itself.
    throw std::invalid_argument(countMessage(kInfo[f.index], count));
  }
  if (s.code != 0) detail::throwRangeError(f.index, args, s);
  return value;
}

double call(std::string_view name, std::initializer_list<double> args) {
  const function_info* f = find_function(name);
  if (f == nullptr) throw std::invalid_argument("no function " + std::string(name));
  return call(*f, args.begin(), args.size());
}

std::string_view host_error_message(int code) noexcept {
  // Codes count from 1 and the table from 0, so code 1 reads entry 0; a code outside gives an
  // empty text.
  if (code < 1 || code > host::kErrorCount) return {};
  return host::ErrorMessageTable[code - 1];
}

std::string_view error_message(int code) noexcept {
  if (code < 1 || code > host::kErrorCount) return {};
  return host::kEnglishMessages[code - 1];
}

}  // namespace steamcalc
