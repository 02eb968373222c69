// The worksheet functions of steamcalc._core over scalars and NumPy arrays:
// the arguments of an array call (threads, errors, out, progress), the
// broadcast of its arguments, and the errors it raises.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "python/module.h"

namespace pysteam {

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

Shape shapeOf(const py::array& a) {
  Shape s;
  for (py::ssize_t d = 0; d < a.ndim(); ++d) {
    s.size.push_back(a.shape(d));
    s.stride.push_back(a.strides(d));
  }
  return s;
}

py::object progressOf(const py::object& progress, std::size_t size, const char* unit) {
  if (progress.is_none() || !py::bool_(progress)) return py::none();
  return py::module_::import("steamcalc._progress").attr("Progress")(size, unit);
}

double numberOf(const py::handle a) {
  const double x = PyFloat_AsDouble(a.ptr());
  if (x == -1.0 && PyErr_Occurred() != nullptr) throw py::error_already_set();
  return x;
}

namespace {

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

}  // namespace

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

}  // namespace pysteam
