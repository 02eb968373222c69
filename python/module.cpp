// steamcalc._core (and steamcalc._core_compat, the same on the library as
// built for everyone): the library's worksheet functions and precise states
// for Python, over scalars and NumPy arrays. The package steamcalc (the
// Python files beside this one) makes a Python function of each row from the
// metadata given here.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "python/parallel.h"
#include "python/rows.h"
#include "python/space.h"
#include "steamcalc/steamcalc.hpp"

namespace py = pybind11;

namespace pysteam {

namespace {

using steamcalc::water::Phase;
using steamcalc::water::State;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Threads of an array call when its `threads` argument is None: set by the
// package to the processors this process may run on.
std::atomic<unsigned> gThreads{std::max(1u, std::thread::hardware_concurrency())};

unsigned threadsOf(const py::object& threads) {
  if (threads.is_none()) return gThreads.load();
  if (PyLong_Check(threads.ptr()) && !PyBool_Check(threads.ptr())) {
    const long n = PyLong_AsLong(threads.ptr());
    if (n >= 1 && n <= 65536) return static_cast<unsigned>(n);
    if (PyErr_Occurred() != nullptr) PyErr_Clear();
  }
  throw py::value_error("threads must be a positive integer, or None for the module setting; got " +
                        std::string(py::repr(threads)));
}

// What an array call does with an element whose arguments are refused.
enum class Errors {
  kDefault,  // a scalar call raises, an array call gives NaN
  kNaN,
  kRaise,
};

Errors errorsOf(const py::object& errors) {
  if (errors.is_none()) return Errors::kDefault;
  if (py::isinstance<py::str>(errors)) {
    const std::string e = errors.cast<std::string>();
    if (e == "nan") return Errors::kNaN;
    if (e == "raise") return Errors::kRaise;
  }
  throw py::value_error("errors must be \"nan\", \"raise\" or None; got " +
                        std::string(py::repr(errors)));
}

bool raises(Errors e, bool scalar) {
  return e == Errors::kRaise || (e == Errors::kDefault && scalar);
}

// Raises steamcalc.RangeError for the error `e`, at the C-order element
// `flat` of an array of shape `shape` (none for a scalar call).
[[noreturn]] void raiseRangeError(const steamcalc::range_error& e, py::object argument,
                                  const std::vector<std::ptrdiff_t>* shape, std::size_t flat) {
  py::object index = py::none();
  if (shape != nullptr) {
    std::vector<std::ptrdiff_t> at(shape->size());
    for (std::size_t d = shape->size(); d-- > 0;) {
      at[d] = static_cast<std::ptrdiff_t>(flat % static_cast<std::size_t>((*shape)[d]));
      flat /= static_cast<std::size_t>((*shape)[d]);
    }
    index = py::tuple(py::cast(at));
  }
  const py::object cls = py::module_::import("steamcalc._errors").attr("RangeError");
  const py::object error =
      cls(py::str(e.what()), e.code(), argument, index, py::str(e.host_message_utf8()));
  PyErr_SetObject(cls.ptr(), error.ptr());
  throw py::error_already_set();
}

// The error of function f at the arguments x, as its throwing form reports
// it.
[[noreturn]] void raiseCallError(const steamcalc::function_info& f, const double* x,
                                 const std::vector<std::ptrdiff_t>* shape, std::size_t flat) {
  try {
    steamcalc::call(f, x, f.arity);
  } catch (const steamcalc::range_error& e) {
    py::object argument = py::none();
    if (e.argument() >= 0) argument = py::str(std::string(f.arguments[e.argument()].name));
    raiseRangeError(e, argument, shape, flat);
  }
  throw std::logic_error("a refused call went through on its second try");
}

// An argument converted for the array path: a float64 array (the object
// itself when it is one).
using Array = py::array_t<double, py::array::forcecast>;

Shape shapeOf(const py::array& a) {
  Shape s;
  for (py::ssize_t d = 0; d < a.ndim(); ++d) {
    s.size.push_back(a.shape(d));
    s.stride.push_back(a.strides(d));
  }
  return s;
}

// A new C-order array of `shape` with elements of type T.
template <typename T>
py::array_t<T> newArray(const std::vector<std::ptrdiff_t>& shape) {
  return py::array_t<T>(std::vector<py::ssize_t>(shape.begin(), shape.end()));
}

// Runs kernel(begin, end) -> first refused element or kNone over `size`
// elements with the interpreter released, and returns the first refused
// element. Ctrl-C stops it with KeyboardInterrupt.
//
// With `progress` (a steamcalc._progress.Progress, or None) the count of
// elements done is shown as the call goes on.
template <typename Kernel>
std::size_t runParallel(std::size_t size, unsigned threads, bool stopAtFirst, Kernel&& kernel,
                        const py::object& progress = py::none()) {
  std::atomic<std::size_t> first{kNone};
  std::atomic<std::size_t> done{0};
  const bool show = !progress.is_none();
  bool finished;
  {
    py::gil_scoped_release released;
    finished = parallelFor(
        size, threads,
        [&](std::size_t begin, std::size_t end) {
          const std::size_t f = kernel(begin, end);
          std::size_t seen = first.load();
          while (f < seen && !first.compare_exchange_weak(seen, f)) {
          }
          if (show) done.fetch_add(end - begin, std::memory_order_relaxed);
        },
        [&](std::size_t begin) { return !stopAtFirst || begin < first.load(); },
        [&] {
          py::gil_scoped_acquire held;
          if (show) progress.attr("update")(done.load(std::memory_order_relaxed));
          return PyErr_CheckSignals() == 0;
        });
  }
  if (show) {
    progress.attr("update")(done.load());
    progress.attr("close")();
  }
  if (!finished) throw py::error_already_set();
  return first.load();
}

// The progress display of an array call of `size` elements: None unless
// `progress` is true.
py::object progressOf(const py::object& progress, std::size_t size, const char* unit) {
  if (progress.is_none() || !py::bool_(progress)) return py::none();
  return py::module_::import("steamcalc._progress").attr("Progress")(size, unit);
}

// Whether every argument is a Python (or NumPy float64) number.
bool allNumbers(const py::tuple& args) {
  for (const py::handle a : args) {
    if (!PyFloat_Check(a.ptr()) && !PyLong_Check(a.ptr())) return false;
  }
  return true;
}

// Whether `a` is a NumPy array itself (no subclass such as a masked array)
// of real numbers: bool, int, unsigned or float.
bool plainRealArray(const py::handle a) {
  static const py::handle ndarray =
      py::object(py::module_::import("numpy").attr("ndarray")).release();
  if (Py_TYPE(a.ptr()) != reinterpret_cast<PyTypeObject*>(ndarray.ptr())) return false;
  const char kind = py::reinterpret_borrow<py::array>(a).dtype().kind();
  return kind == 'f' || kind == 'i' || kind == 'u' || kind == 'b';
}

// Numbers and arrays that the array path reads as they are; anything else
// goes through steamcalc._dispatch (Dask, pandas, masked arrays, lists, and
// the refusal of strings, dates and complex numbers).
bool allNumbersOrArrays(const py::tuple& args) {
  for (const py::handle a : args) {
    if (!PyFloat_Check(a.ptr()) && !PyLong_Check(a.ptr()) && !plainRealArray(a)) return false;
  }
  return true;
}

double numberOf(const py::handle a) {
  const double x = PyFloat_AsDouble(a.ptr());
  if (x == -1.0 && PyErr_Occurred() != nullptr) throw py::error_already_set();
  return x;
}

const steamcalc::function_info& functionAt(std::size_t index) {
  const steamcalc::function_list all = steamcalc::functions();
  if (index >= all.size()) throw py::index_error("no function " + std::to_string(index));
  return all[index];
}

// The bytes from the lowest to beyond the highest element of an array.
std::pair<const char*, const char*> extent(const py::array& a) {
  const char* lo = static_cast<const char*>(a.data());
  const char* hi = lo;
  if (a.size() == 0) return {lo, hi};
  for (py::ssize_t d = 0; d < a.ndim(); ++d) {
    const py::ssize_t step = a.strides(d) * (a.shape(d) - 1);
    (step < 0 ? lo : hi) += step;
  }
  return {lo, hi + a.itemsize()};
}

bool overlap(const py::array& a, const py::array& b) {
  const auto [alo, ahi] = extent(a);
  const auto [blo, bhi] = extent(b);
  return alo < bhi && blo < ahi;
}

// The result array of a call: a new one of `shape`, or `out`, which must be
// a writeable float64 array of exactly that shape.
py::array_t<double> resultArray(const py::object& out, const std::vector<std::ptrdiff_t>& shape) {
  if (out.is_none()) return newArray<double>(shape);
  if (!py::isinstance<py::array>(out)) {
    throw py::type_error("out must be a NumPy array of float64; got " +
                         std::string(py::repr(py::type::handle_of(out))));
  }
  const py::array a = py::reinterpret_borrow<py::array>(out);
  if (!a.dtype().is(py::dtype::of<double>()) || !a.writeable()) {
    throw py::type_error("out must be a writeable array of float64; got dtype " +
                         std::string(py::str(a.dtype())));
  }
  if (static_cast<std::size_t>(a.ndim()) != shape.size() ||
      !std::equal(shape.begin(), shape.end(), a.shape())) {
    throw py::value_error("out has the shape " + std::string(py::str(out.attr("shape"))) +
                          ", the arguments broadcast to " +
                          std::string(py::str(py::tuple(py::cast(shape)))));
  }
  return py::reinterpret_borrow<py::array_t<double>>(out);
}

// Function `index` of steamcalc.functions() at `args` (a tuple of its
// arguments): a float for numbers, otherwise a float64 array of the
// broadcast shape (`out`, filled in, when given).
py::object call(std::size_t index, const py::tuple& args, const py::object& threads,
                const py::object& errors, const py::object& out, const py::object& progress) {
  const steamcalc::function_info& f = functionAt(index);
  if (args.size() != f.arity) {
    throw py::type_error(std::string(f.name) + " takes " + std::to_string(f.arity) +
                         " arguments (" + std::string(f.parameters) + "), got " +
                         std::to_string(args.size()));
  }
  const Errors mode = errorsOf(errors);
  const unsigned nthreads = threadsOf(threads);
  double x[steamcalc::max_arguments];
  if (allNumbers(args) && out.is_none()) {
    for (std::size_t k = 0; k < f.arity; ++k) x[k] = numberOf(args[k]);
    steamcalc::status s;
    const double value = kScalarRows[index](x, s);
    if (s.code != 0 && raises(mode, true)) raiseCallError(f, x, nullptr, 0);
    return py::float_(value);
  }
  if (!allNumbersOrArrays(args)) {
    return py::module_::import("steamcalc._dispatch")
        .attr("foreign")(index, args, threads, errors, out, progress);
  }
  std::vector<Array> in;
  std::vector<Shape> shapes;
  bool scalar = true;
  for (const py::handle a : args) {
    in.push_back(Array(py::reinterpret_borrow<py::object>(a)));
    shapes.push_back(shapeOf(in.back()));
    scalar = scalar && in.back().ndim() == 0;
  }
  std::vector<std::ptrdiff_t> shape;
  std::string why;
  if (!broadcastShape(shapes, shape, why)) throw py::value_error(why);
  py::array_t<double> result = resultArray(out, shape);
  std::vector<char*> data{reinterpret_cast<char*>(result.mutable_data())};
  std::vector<Shape> operands{shapeOf(result)};
  for (std::size_t k = 0; k < in.size(); ++k) {
    // An argument in the memory of the result is read before it is
    // overwritten only where both are the same element: otherwise from a
    // copy.
    if (!out.is_none() && overlap(result, in[k]) &&
        !(in[k].data() == result.data() && shapeOf(in[k]).stride == operands[0].stride &&
          in[k].ndim() == result.ndim())) {
      in[k] = Array(in[k].attr("copy")());
      shapes[k] = shapeOf(in[k]);
    }
    data.push_back(const_cast<char*>(reinterpret_cast<const char*>(in[k].data())));
    operands.push_back(shapes[k]);
  }
  const Space space(shape, data, operands);
  const bool raise = raises(mode, scalar);
  const ArrayRow row = kArrayRows[index];
  const std::size_t first = runParallel(
      space.size(), nthreads, raise,
      [&](std::size_t begin, std::size_t end) { return row(space, begin, end); },
      progressOf(progress, space.size(), "elements"));
  if (first != kNone && raise) {
    // The arguments of the refused element.
    space.forEachRun(first, first + 1,
                     [&](const Pointers& p, const Strides&, std::ptrdiff_t, std::size_t) {
                       for (std::size_t k = 0; k < f.arity; ++k) x[k] = load(p[k + 1]);
                     });
    raiseCallError(f, x, scalar ? nullptr : &shape, first);
  }
  if (scalar && out.is_none()) return py::float_(*result.data());
  return std::move(result);
}

// --- Precise states ---------------------------------------------------------

namespace water = steamcalc::water;

// A State and the units its values are read in.
struct PyState {
  State state;
  water::unit_system units;
};

water::unit_system unitsOf(const py::object& units) {
  if (units.is_none()) return water::unit_system::worksheet;
  if (py::isinstance<py::str>(units)) {
    const std::string u = units.cast<std::string>();
    if (u == "SI" || u == "si") return water::unit_system::si;
    if (u == "worksheet") return water::unit_system::worksheet;
  }
  throw py::value_error(
      "units must be \"worksheet\" (°C, MPa, kJ/kg, kJ/(kg K)), \"SI\" (K, Pa, J/kg, J/(kg K)) "
      "or None; got " +
      std::string(py::repr(units)));
}

// "t, p, v, h, s, x".
std::string givenKeys() {
  std::string keys;
  for (const water::state_property& q : water::state_properties()) {
    if (q.given) keys += (keys.empty() ? "" : ", ") + std::string(q.key);
  }
  return keys;
}

// "(t, p), (p, h), ...".
std::string pairList() {
  std::string text;
  for (const water::state_pair& pair : water::state_pairs()) {
    text += (text.empty() ? "(" : ", (") + std::string(pair.first) + ", " +
            std::string(pair.second) + ")";
  }
  return text;
}

// The pair given by the keywords `given` (every keyword but units), its two
// values in the pair's order.
const water::state_pair& pairOf(const py::dict& given, const char* who, py::object& a,
                                py::object& b) {
  const std::string usage = std::string(who) + " takes two of " + givenKeys() +
                            " as keywords, one of the pairs " + pairList() +
                            " (and optionally units=\"SI\", branch=\"lower\")";
  std::vector<std::string> named;
  for (const auto& item : given) {
    const std::string key = py::str(item.first);
    const water::state_property* q = water::find_state_property(key);
    if (q == nullptr || !q->given) {
      std::string hint;
      for (const water::state_property& g : water::state_properties()) {
        if (g.given && key.size() == 1 && std::tolower(key[0]) == g.key[0]) {
          hint = " (did you mean " + std::string(g.key) + "?)";
        }
      }
      throw py::type_error(std::string(who) + " has no keyword '" + key + "'" + hint + "; " +
                           usage);
    }
    if (!item.second.is_none()) named.push_back(key);
  }
  if (named.size() == 2) {
    if (const water::state_pair* pair = water::find_state_pair(named[0], named[1])) {
      a = given[py::str(std::string(pair->first))];
      b = given[py::str(std::string(pair->second))];
      return *pair;
    }
  }
  std::string got;
  for (const std::string& n : named) got += (got.empty() ? "" : ", ") + n;
  throw py::type_error(usage + "; got (" + got + ")");
}

// The keywords of a call, without units and branch.
py::dict givenOf(const py::kwargs& kwargs, py::object& units, py::object& branch) {
  py::dict given;
  units = py::none();
  branch = py::none();
  for (const auto& item : kwargs) {
    const std::string key = py::str(item.first).cast<std::string>();
    if (key == "units") {
      units = py::reinterpret_borrow<py::object>(item.second);
    } else if (key == "branch") {
      branch = py::reinterpret_borrow<py::object>(item.second);
    } else {
      given[item.first] = item.second;
    }
  }
  return given;
}

// branch="upper" (or None) and "lower": of two states of (t, h), (t, s),
// (p, v), (p, rho) on their line, the one at the higher or the lower
// pressure (temperature along an isobar).
water::branch branchOf(const py::object& branch) {
  if (branch.is_none()) return water::branch::upper;
  if (py::isinstance<py::str>(branch)) {
    const std::string b = branch.cast<std::string>();
    if (b == "upper") return water::branch::upper;
    if (b == "lower") return water::branch::lower;
  }
  throw py::value_error(
      "branch must be \"upper\" (the state at the higher pressure on an isotherm, the higher "
      "temperature on an isobar), \"lower\" or None; got " +
      std::string(py::repr(branch)));
}

PyState makeState(const py::args& args, const py::kwargs& kwargs) {
  if (!args.empty()) {
    throw py::type_error("State takes two of " + givenKeys() +
                         " as keywords, such as State(p=16.5, h=3404.75); got " +
                         std::to_string(args.size()) + " positional argument" +
                         (args.size() == 1 ? "" : "s"));
  }
  py::object units, branch;
  const py::dict given = givenOf(kwargs, units, branch);
  py::object a, b;
  const water::state_pair& pair = pairOf(given, "State", a, b);
  const water::unit_system system = unitsOf(units);
  const water::branch which = branchOf(branch);
  for (const py::handle v : {a, b}) {
    if (py::isinstance<py::str>(v) || PyComplex_Check(v.ptr()) ||
        !(PyFloat_Check(v.ptr()) || PyLong_Check(v.ptr()) || py::hasattr(v, "__float__"))) {
      throw py::type_error("State takes real numbers; got " + std::string(py::repr(v)));
    }
  }
  const double x = numberOf(a), y = numberOf(b);
  try {
    return {water::state_of(pair.first, x, pair.second, y, system, which), system};
  } catch (const steamcalc::range_error& e) {
    raiseRangeError(e, py::none(), nullptr, 0);
  }
}

// A property's value at a state as Python reads it: a float (NaN where the
// state has none, x None) or a Phase.
py::object valueOf(const water::state_property& q, const PyState& st) {
  static const py::handle phase =
      py::object(py::module_::import("steamcalc._phase").attr("Phase")).release();
  const double v = water::value_of(q, st.state, st.units);
  switch (q.kind) {
    case water::property_kind::phase:
      return phase(static_cast<int>(v));
    case water::property_kind::quantity:
      if (q.key == "x" && std::isnan(v)) return py::none();
      break;
  }
  return py::float_(v);
}

// The phase of an element without a state.
constexpr std::int8_t kNoPhase = -1;

// Whether the property computed on request `q` is asked for: with
// `transport` every one, else those named in `wanted` (a sequence of keys,
// "all", or None for none), each of which must be such a property.
std::vector<bool> requested(const py::object& wanted, bool transport) {
  const water::table<water::state_property> table = water::state_properties();
  std::vector<bool> asked(table.size(), transport);
  if (wanted.is_none()) return asked;
  if (py::isinstance<py::str>(wanted) && wanted.cast<std::string>() == "all") {
    return std::vector<bool>(table.size(), true);
  }
  std::string keys;
  for (const water::state_property& q : table) {
    if (q.on_request != 0) keys += (keys.empty() ? "" : ", ") + std::string(q.key);
  }
  if (py::isinstance<py::str>(wanted) || !py::isinstance<py::iterable>(wanted)) {
    throw py::type_error("properties takes \"all\" or a list of the keys " + keys + "; got " +
                         std::string(py::repr(wanted)));
  }
  for (const py::handle k : wanted) {
    const std::string key = py::str(k);
    const water::state_property* q = water::find_state_property(key);
    if (q == nullptr || q->on_request == 0) {
      throw py::value_error("properties: no property '" + key + "' computed on request; they are " +
                            keys + " (the others come always)");
    }
    asked[static_cast<std::size_t>(q - table.begin())] = true;
  }
  return asked;
}

// Arrays of each property of the states of a pair over the broadcast
// shape of its two values: those computed on request only where asked for
// (`requested`), each part of them computed once per state.
py::dict states(const py::kwargs& kwargs, bool transport, const py::object& wanted,
                const py::object& threads, const py::object& errors, const py::object& progress) {
  const std::vector<bool> asked = requested(wanted, transport);
  py::object units, branch;
  const py::dict given = givenOf(kwargs, units, branch);
  py::object a, b;
  const water::state_pair& pair = pairOf(given, "states", a, b);
  const water::unit_system system = unitsOf(units);
  const water::branch which = branchOf(branch);
  const Errors mode = errorsOf(errors);
  const unsigned nthreads = threadsOf(threads);
  const Array in[] = {Array(a), Array(b)};
  const std::vector<Shape> shapes{shapeOf(in[0]), shapeOf(in[1])};
  const bool scalar = in[0].ndim() == 0 && in[1].ndim() == 0;
  std::vector<std::ptrdiff_t> shape;
  std::string why;
  if (!broadcastShape(shapes, shape, why)) throw py::value_error(why);

  // The properties computed, and an array of each.
  std::vector<const water::state_property*> fields;
  std::vector<py::array> out;
  const water::table<water::state_property> table = water::state_properties();
  for (std::size_t row = 0; row < table.size(); ++row) {
    const water::state_property& q = table[row];
    if (q.on_request != 0 && !asked[row]) continue;
    fields.push_back(&q);
    if (q.kind == water::property_kind::phase) {
      out.push_back(newArray<std::int8_t>(shape));
    } else {
      out.push_back(newArray<double>(shape));
    }
  }
  std::vector<char*> data;
  std::vector<Shape> operands;
  for (py::array& o : out) {
    data.push_back(static_cast<char*>(o.mutable_data()));
    operands.push_back(shapeOf(o));
  }
  for (std::size_t k = 0; k < 2; ++k) {
    data.push_back(const_cast<char*>(reinterpret_cast<const char*>(in[k].data())));
    operands.push_back(shapes[k]);
  }
  const Space space(shape, data, operands);
  const std::size_t ia = fields.size(), ib = fields.size() + 1;
  const auto make = [&](double x, double y) {
    return water::state_of(pair.first, x, pair.second, y, system, which);
  };

  // An exception other than a refused pair (no memory for a message, say)
  // ends the call and is raised.
  std::exception_ptr unexpected;
  std::mutex unexpectedLock;
  const auto kernel = [&](std::size_t begin, std::size_t end) {
    std::size_t first = kNone;
    std::vector<double> values(fields.size());
    space.forEachRun(
        begin, end,
        [&](const Pointers& p, const Strides& step, std::ptrdiff_t count, std::size_t flat) {
          for (std::ptrdiff_t j = 0; j < count; ++j) {
            const auto at = [&](std::size_t k) { return p[k] + j * step[k]; };
            try {
              const State st = make(load(at(ia)), load(at(ib)));
              water::values_of(fields.data(), fields.size(), st, values.data(), system);
              for (std::size_t k = 0; k < fields.size(); ++k) {
                const double v = values[k];
                if (fields[k]->kind == water::property_kind::phase) {
                  store(at(k), static_cast<std::int8_t>(v));
                } else {
                  store(at(k), v);
                }
              }
            } catch (const steamcalc::range_error&) {
              for (std::size_t k = 0; k < fields.size(); ++k) {
                if (fields[k]->kind == water::property_kind::phase) {
                  store(at(k), kNoPhase);
                } else {
                  store(at(k), kNaN);
                }
              }
              if (first == kNone) first = flat + static_cast<std::size_t>(j);
            } catch (...) {
              const std::lock_guard<std::mutex> lock(unexpectedLock);
              if (!unexpected) unexpected = std::current_exception();
              return;
            }
          }
        });
    return first;
  };
  const bool raise = raises(mode, scalar);
  const std::size_t first = runParallel(
      space.size(), nthreads, true,
      [&](std::size_t b0, std::size_t e0) {
        {
          const std::lock_guard<std::mutex> lock(unexpectedLock);
          if (unexpected) return kNone;
        }
        const std::size_t f = kernel(b0, e0);
        return raise ? f : kNone;
      },
      progressOf(progress, space.size(), "states"));
  if (unexpected) std::rethrow_exception(unexpected);
  if (first != kNone) {
    double x[2];
    space.forEachRun(first, first + 1,
                     [&](const Pointers& p, const Strides&, std::ptrdiff_t, std::size_t) {
                       x[0] = load(p[ia]);
                       x[1] = load(p[ib]);
                     });
    try {
      make(x[0], x[1]);
    } catch (const steamcalc::range_error& e) {
      raiseRangeError(e, py::none(), scalar ? nullptr : &shape, first);
    }
  }
  py::dict result;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    result[py::str(std::string(fields[k]->key))] = out[k];
  }
  return result;
}

// --- Metadata ---------------------------------------------------------------

py::str text(std::string_view s) { return py::str(s.data(), s.size()); }

py::list functionList() {
  py::list all;
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    py::list arguments;
    for (std::size_t k = 0; k < f.arity; ++k) {
      const steamcalc::argument_info& a = f.arguments[k];
      py::dict d;
      d["name"] = text(a.name);
      d["quantity"] = text(a.quantity);
      d["unit"] = text(a.unit);
      d["tested"] = a.tested;
      d["low"] = a.low;
      d["high"] = a.high;
      d["code"] = a.code;
      arguments.append(d);
    }
    py::list codes;
    for (const int c : f.set_codes) {
      if (c != 0) codes.append(c);
    }
    py::dict d;
    d["name"] = text(f.name);
    d["parameters"] = text(f.parameters);
    d["description"] = text(f.description);
    d["unit"] = text(f.result_unit);
    d["family"] = text(f.family);
    d["arguments"] = arguments;
    d["set_rule"] = text(f.set_rule);
    d["set_codes"] = codes;
    d["host_description"] = py::str(steamcalc::utf8_from_cp1250(f.host_description));
    d["worksheet_function"] = text(f.worksheet_function);
    d["index"] = f.index;
    d["registration"] = f.registration;
    all.append(d);
  }
  return all;
}

py::object optional(const std::optional<double>& x) {
  return x ? py::object(py::float_(*x)) : py::object(py::none());
}

std::string number(double x) { return py::repr(py::float_(x)).cast<std::string>(); }

}  // namespace

}  // namespace pysteam

PYBIND11_MODULE(STEAMCALC_MODULE_NAME, m) {
  using namespace pysteam;
  m.doc() = "The compiled part of steamcalc: use the package steamcalc.";

  m.def("call", &call, py::arg("index"), py::arg("args"), py::arg("threads"), py::arg("errors"),
        py::arg("out") = py::none(), py::arg("progress") = py::none(),
        "Function `index` of functions() at the tuple `args`.");
  m.def("functions", &functionList, "The library's table of the worksheet functions.");
  m.def(
      "error_message", [](int code) { return std::string(steamcalc::error_message(code)); },
      py::arg("code"), "The English statement of an error code; empty for an unknown code.");
  m.def(
      "host_error_message",
      [](int code) { return steamcalc::utf8_from_cp1250(steamcalc::host_error_message(code)); },
      py::arg("code"), "The worksheet host's message of an error code.");
  m.def("version", [] { return std::string(steamcalc::version()); });
  m.def(
      "set_threads",
      [](const py::object& n) {
        if (n.is_none()) throw py::value_error("set_threads takes a positive integer");
        gThreads.store(threadsOf(n));
      },
      py::arg("n"));
  m.def("get_threads", [] { return gThreads.load(); });

  py::class_<PyState> state(m, "State",
                            R"(The precise state of water or steam from two of its properties.

State(t=540, p=16.5), State(p=16.5, h=3404.75), and likewise from (p, s),
(t, v), (p, x), (t, x), (h, s), (t, h), (t, s), (p, v), (p, rho), (v, u) and
(rho, u): keywords in worksheet units, in any order (t °C, p MPa, h and u
kJ/kg, s kJ/(kg K), v m3/kg, rho kg/m3, x the dryness fraction), or with
units="SI" in K, Pa, J/kg and J/(kg K), in which the state then gives its
values too (State(t=773.15, p=10e6, units="SI") is the state of 500 °C and
10 MPa). Where a pair has two states on its line ((t, h) and (t, s) on the
isotherm, (p, v) and (p, rho) on the isobar), the one at the higher
pressure or temperature, or with branch="lower" the other.

A state from (t, p) has exactly the values of v_tp, h_tp and s_tp. A state
from another pair is the (t, p) state that gives the pair back (h_tp(st.t,
st.p) is st.h to within 1e-9 of it), with the given values kept as given
and the others those of the worksheet functions at the solved (t, p). Wet
states (0 <= x <= 1) lie on the saturation line of pSat and h1Sat ... s2Sat,
their v, h, s mixed linearly by x. Where the equations of two subregions
meet and leave a gap, no state reproduces a value in the gap, and the pair
is refused.

States are values: equal when all their values (and units) are, hashable,
and they pickle and copy (so that they come back from a process pool).

A pair without a state raises steamcalc.RangeError: code 3 or 4 for t or p
outside 0.01 to 800 °C or the engine's pressures, 1 or 2 for a wet state off
the saturation line, 0 for the rest (an enthalpy beyond the state at 800 °C,
say). steamcalc.states() gives the states of arrays of pairs.)",
                            py::module_local());
  state.def(py::init(&makeState));
  for (const water::state_property& q : water::state_properties()) {
    std::string doc = std::string(q.name);
    if (!q.unit.empty()) {
      doc += ", " + std::string(q.unit) + " (" + std::string(q.si_unit) + " with units=\"SI\")";
    }
    if (q.key == "x") doc += "; None for one phase";
    if (q.on_request != 0) doc += "; computed on request, NaN for 0 < x < 1";
    if (q.kind == water::property_kind::phase) doc += " (steamcalc.Phase)";
    state.def_property_readonly(
        std::string(q.key).c_str(), [&q](const PyState& st) { return valueOf(q, st); },
        doc.c_str());
  }
  state.def_property_readonly(
      "liquid",
      [](const PyState& st) -> py::object {
        const std::optional<State> l = st.state.liquid();
        return l ? py::cast(PyState{*l, st.units}) : py::none();
      },
      "the saturated liquid (x = 0) at the temperature of a wet state; None for one phase");
  state.def_property_readonly(
      "vapour",
      [](const PyState& st) -> py::object {
        const std::optional<State> v = st.state.vapour();
        return v ? py::cast(PyState{*v, st.units}) : py::none();
      },
      "the saturated vapour (x = 1) at the temperature of a wet state; None for one phase");
  state.def_property_readonly(
      "units",
      [](const PyState& st) { return st.units == water::unit_system::si ? "SI" : "worksheet"; },
      "the units the state was given in and gives its values in: \"worksheet\" or \"SI\"");
  state.def("__eq__", [](const PyState& a, const py::object& b) -> py::object {
    if (!py::isinstance<PyState>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
    const PyState& other = b.cast<const PyState&>();
    return py::bool_(a.state == other.state && a.units == other.units);
  });
  state.def("__hash__", [](const PyState& st) {
    return py::hash(py::make_tuple(st.state.t(), st.state.p(), st.state.v(), st.state.h(),
                                   st.state.s(), static_cast<int>(st.state.phase()),
                                   st.units == water::unit_system::si));
  });
  state.def(py::pickle(
      [](const PyState& st) {
        const State& s = st.state;
        return py::make_tuple(s.t(), s.p(), s.v(), s.h(), s.s(), optional(s.x()),
                              static_cast<int>(s.phase()),
                              st.units == water::unit_system::si ? "SI" : "worksheet");
      },
      [](const py::tuple& t) {
        if (t.size() != 8) throw py::value_error("not the pickled state of a State");
        const std::optional<double> x =
            t[5].is_none() ? std::nullopt : std::optional<double>(t[5].cast<double>());
        const State s = State::from_values(t[0].cast<double>(), t[1].cast<double>(),
                                           t[2].cast<double>(), t[3].cast<double>(),
                                           t[4].cast<double>(), x, Phase(t[6].cast<int>()));
        return PyState{s, unitsOf(t[7])};
      }));
  state.def("__copy__", [](const PyState& st) { return st; });
  state.def("__deepcopy__", [](const PyState& st, const py::object&) { return st; });
  state.def("__repr__", [](const PyState& st) {
    std::string r = "State(";
    for (const water::state_property& q : water::state_properties()) {
      if (q.on_request != 0) continue;
      const py::object v = valueOf(q, st);
      if (v.is_none()) continue;
      if (r.size() > 6) r += ", ";
      r += std::string(q.key) + "=";
      r += q.kind == water::property_kind::phase ? py::str(v.attr("name")).cast<std::string>()
                                                 : number(v.cast<double>());
    }
    if (st.units == water::unit_system::si) r += ", units='SI'";
    return r + ")";
  });

  m.def(
      "states",
      [](bool transport, py::object properties, py::object threads, py::object errors,
         py::object progress, const py::kwargs& kwargs) {
        return states(kwargs, transport, properties, threads, errors, progress);
      },
      py::kw_only(), py::arg("transport") = false, py::arg("properties") = py::none(),
      py::arg("threads") = py::none(), py::arg("errors") = py::none(),
      py::arg("progress") = py::none());
  m.def("state_properties", [] {
    py::list all;
    for (const water::state_property& q : water::state_properties()) {
      py::dict d;
      d["key"] = text(q.key);
      d["name"] = text(q.name);
      d["unit"] = text(q.unit);
      d["si_unit"] = text(q.si_unit);
      d["given"] = q.given;
      d["on_request"] = q.on_request != 0;
      all.append(d);
    }
    return all;
  });
  m.def("state_pairs", [] {
    py::list all;
    for (const water::state_pair& pair : water::state_pairs()) {
      all.append(py::make_tuple(text(pair.first), text(pair.second)));
    }
    return all;
  });
  m.def("phase_names", [] {
    py::list names;
    for (const Phase p : {Phase::compressed_liquid, Phase::wet, Phase::superheated_steam,
                          Phase::supercritical_fluid}) {
      names.append(text(water::phase_name(p)));
    }
    return names;
  });
  m.attr("saturation_end_temperature") = steamcalc::water::kSaturationEndTemperature;
  m.attr("saturation_end_pressure") = steamcalc::water::kSaturationEndPressure;
  m.attr("two_phase_end_temperature") = steamcalc::water::kTwoPhaseEndTemperature;
  m.attr("two_phase_end_pressure") = steamcalc::water::kTwoPhaseEndPressure;
}
