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

// Stands for a missing value in the float64 outputs of states(): the dryness fraction of a
// one-phase state, and the properties of a refused pair.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Threads of an array call when its `threads` argument is None: set by the
// package to the processors this process may run on.
std::atomic<unsigned> gThreads{std::max(1u, std::thread::hardware_concurrency())};

// Turns the `threads` argument of a call into a count from 1 to 65536. None reads gThreads at the
// moment of the call, so a later set_threads does not touch a call already under way. A bool is a
// Python int by type and is refused explicitly, otherwise True would mean one thread.
unsigned threadsOf(const py::object& threads) {
  if (threads.is_none()) return gThreads.load();
  if (PyLong_Check(threads.ptr()) && !PyBool_Check(threads.ptr())) {
    const long n = PyLong_AsLong(threads.ptr());
    if (n >= 1 && n <= 65536) return static_cast<unsigned>(n);
    // An integer too large for a C long comes back as -1 with OverflowError set. That error has to
    // be cleared before the ValueError below is thrown, whose message also calls into Python
    // through repr.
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

// The match is exact: "NaN" or "Raise" ends in the ValueError, as does anything that is neither a
// string nor None.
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

// Resolves kDefault, which depends on the kind of call: with errors=None a refused scalar call
// raises and a refused element of an array does not. An explicit "nan" or "raise" holds for both
// kinds.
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
    // Unravels the flat index from the last axis, which varies fastest in C order. For shape (2,
    // 3) and flat 4, axis 1 gets 4 % 3 = 1 and leaves 4 / 3 = 1, and axis 0 gets 1 % 2 = 1, so the
    // index is (1, 1). No axis can have length 0 here, since an element was refused.
    for (std::size_t d = shape->size(); d-- > 0;) {
      at[d] = static_cast<std::ptrdiff_t>(flat % static_cast<std::size_t>((*shape)[d]));
      flat /= static_cast<std::size_t>((*shape)[d]);
    }
    index = py::tuple(py::cast(at));
  }
  // The exception class is written in Python, so it is looked up when an error is raised. Its
  // constructor takes message, code, argument, index and host message by position, and that order
  // has to agree with the class.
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
  // The row evaluators report a refusal only through a status. Calling the function again in its
  // throwing form yields the full error, with its message and the argument at fault, so x must
  // hold the same values that were refused.
  try {
    steamcalc::call(f, x, f.arity);
  } catch (const steamcalc::range_error& e) {
    py::object argument = py::none();
    // A negative argument number means that the error points to no single argument, and Python
    // then sees None.
    if (e.argument() >= 0) argument = py::str(std::string(f.arguments[e.argument()].name));
    raiseRangeError(e, argument, shape, flat);
  }
  throw std::logic_error("a refused call went through on its second try");
}

// An argument converted for the array path: a float64 array (the object
// itself when it is one).
using Array = py::array_t<double, py::array::forcecast>;

// Strides are NumPy's, in bytes and not in elements; they are negative for a reversed view.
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
  // NumPy does not initialise this memory: an element has no meaning until a kernel has stored
  // into it, so an array that was filled only in part must not be returned.
  return py::array_t<T>(std::vector<py::ssize_t>(shape.begin(), shape.end()));
}

// Runs kernel(begin, end) -> first refused element or kNone over `size`
// elements with the interpreter released, and returns the first refused
// element. Ctrl-C stops it with KeyboardInterrupt.
template <typename Kernel>
std::size_t runParallel(std::size_t size, unsigned threads, bool stopAtFirst, Kernel&& kernel) {
  // Holds the smallest refused index found by the blocks so far, and kNone, the largest size_t,
  // while there is none, so a plain less-than comparison serves both cases.
  std::atomic<std::size_t> first{kNone};
  bool finished;
  {
    // From here to the end of the scope the kernel may not touch Python objects. The scope closes
    // before the throw below, because error_already_set needs the interpreter lock.
    py::gil_scoped_release released;
    // The kernel must not let an exception out: on a helper thread it would end the process.
    finished = parallelFor(
        size, threads,
        [&](std::size_t begin, std::size_t end) {
          const std::size_t f = kernel(begin, end);
          std::size_t seen = first.load();
          // Lowers `first` to f unless another thread has already stored something lower; a failed
          // exchange reloads `seen` and the comparison is made again. If blocks report 700 and
          // then 300, 300 stays, whichever thread comes last. As blocks are handed out in
          // ascending order and those beginning below `first` still run, the element reported does
          // not depend on the number of threads.
          while (f < seen && !first.compare_exchange_weak(seen, f)) {
          }
        },
        [&](std::size_t begin) { return !stopAtFirst || begin < first.load(); },
        [] {
          py::gil_scoped_acquire held;
          // Runs on the calling thread, as parallelFor polls only there. A non-zero result means
          // that a signal handler has raised, and its exception stays set for the throw after the
          // loop.
          return PyErr_CheckSignals() == 0;
        });
  }
  // Picks up the exception left by PyErr_CheckSignals, usually KeyboardInterrupt. The helpers have
  // been joined by then, so nothing still writes to the arrays.
  if (!finished) throw py::error_already_set();
  return first.load();
}

// Whether every argument is a Python (or NumPy float64) number.
bool allNumbers(const py::tuple& args) {
  // NumPy's float64 passes because it derives from Python's float; float32 and the NumPy integers
  // do not, and take the array path as arrays of no dimension. A bool passes as an int.
  for (const py::handle a : args) {
    if (!PyFloat_Check(a.ptr()) && !PyLong_Check(a.ptr())) return false;
  }
  return true;
}

// Tells apart the arguments that call() handles by itself from those it first offers to the
// package, such as lists or lazy arrays.
bool allNumbersOrArrays(const py::tuple& args) {
  for (const py::handle a : args) {
    if (!PyFloat_Check(a.ptr()) && !PyLong_Check(a.ptr()) && !py::isinstance<py::array>(a)) {
      return false;
    }
  }
  return true;
}

double numberOf(const py::handle a) {
  const double x = PyFloat_AsDouble(a.ptr());
  // -1.0 is both a valid number and the error mark of PyFloat_AsDouble, so only the error
  // indicator decides. An integer beyond the range of a double ends here with OverflowError.
  if (x == -1.0 && PyErr_Occurred() != nullptr) throw py::error_already_set();
  return x;
}

const steamcalc::function_info& functionAt(std::size_t index) {
  const steamcalc::function_list all = steamcalc::functions();
  // call() uses the same index for kScalarRows and kArrayRows, which do no range check of their
  // own, so this check has to come before them.
  if (index >= all.size()) throw py::index_error("no function " + std::to_string(index));
  return all[index];
}

// The bytes from the lowest to beyond the highest element of an array.
std::pair<const char*, const char*> extent(const py::array& a) {
  const char* lo = static_cast<const char*>(a.data());
  const char* hi = lo;
  // An axis of length 0 would count as -1 steps in the loop below, so an empty array returns an
  // empty range first.
  if (a.size() == 0) return {lo, hi};
  for (py::ssize_t d = 0; d < a.ndim(); ++d) {
    // The distance from the first to the last element along this axis; a negative one moves the
    // low end. A reversed view of five doubles has stride -8 and a step of -32, so its range runs
    // from data - 32 to data + 8.
    const py::ssize_t step = a.strides(d) * (a.shape(d) - 1);
    (step < 0 ? lo : hi) += step;
  }
  return {lo, hi + a.itemsize()};
}

// Compares whole byte ranges and may say yes for arrays that share no element, such as a[::2] and
// a[1::2]. In call() such a false alarm costs at most a copy.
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
  // `out` takes no part in broadcasting: arguments of shapes (3,) and (2, 1) need an `out` of (2,
  // 3), and one of (1, 2, 3) is refused although it has as many elements.
  if (static_cast<std::size_t>(a.ndim()) != shape.size() ||
      !std::equal(shape.begin(), shape.end(), a.shape())) {
    throw py::value_error("out has the shape " + std::string(py::str(out.attr("shape"))) +
                          ", the arguments broadcast to " +
                          std::string(py::str(py::tuple(py::cast(shape)))));
  }
  // Borrowed without conversion, so the results land in the caller's own memory and call() returns
  // the same object.
  return py::reinterpret_borrow<py::array_t<double>>(out);
}

// Function `index` of steamcalc.functions() at `args` (a tuple of its
// arguments): a float for numbers, otherwise a float64 array of the
// broadcast shape (`out`, filled in, when given).
py::object call(std::size_t index, const py::tuple& args, const py::object& threads,
                const py::object& errors, const py::object& out) {
  const steamcalc::function_info& f = functionAt(index);
  if (args.size() != f.arity) {
    throw py::type_error(std::string(f.name) + " takes " + std::to_string(f.arity) +
                         " arguments (" + std::string(f.parameters) + "), got " +
                         std::to_string(args.size()));
  }
  // Both options are checked before anything is evaluated, so a bad `threads` is reported even by
  // a scalar call, which uses no threads.
  const Errors mode = errorsOf(errors);
  const unsigned nthreads = threadsOf(threads);
  double x[steamcalc::max_arguments];
  // The short path for plain numbers: no array is made and the interpreter lock is kept. With
  // `out` given, numbers go through the array path instead, as arrays of shape (), and `out` must
  // then have that shape too.
  if (allNumbers(args) && out.is_none()) {
    for (std::size_t k = 0; k < f.arity; ++k) x[k] = numberOf(args[k]);
    steamcalc::status s;
    const double value = kScalarRows[index](x, s);
    if (s.code != 0 && raises(mode, true)) raiseCallError(f, x, nullptr, 0);
    return py::float_(value);
  }
  if (!allNumbersOrArrays(args)) {
    // Dask arrays and the like, which compute lazily: the package decides.
    const py::object handled = py::module_::import("steamcalc._dispatch")
                                   .attr("foreign")(index, args, threads, errors, out);
    // NotImplemented means that the package leaves the arguments to this function; they are then
    // converted to float64 arrays below. Any other object is the finished result of the call.
    if (!handled.is(py::handle(Py_NotImplemented))) return handled;
  }
  // Owns the converted arrays. The space built below works on bare pointers into them, so this
  // vector has to live until the last kernel and the error report are done.
  std::vector<Array> in;
  std::vector<Shape> shapes;
  bool scalar = true;
  for (const py::handle a : args) {
    in.push_back(Array(py::reinterpret_borrow<py::object>(a)));
    shapes.push_back(shapeOf(in.back()));
    // Arrays of no dimension count as a scalar call: the result is a float unless `out` is given,
    // and a refusal raises by default.
    scalar = scalar && in.back().ndim() == 0;
  }
  std::vector<std::ptrdiff_t> shape;
  std::string why;
  if (!broadcastShape(shapes, shape, why)) throw py::value_error(why);
  py::array_t<double> result = resultArray(out, shape);
  // The order of the operands is fixed by ArrayRow: the result is operand 0 and argument k is
  // operand k + 1. `data` and `operands` must stay in step.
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
      // copy() lays the elements out in C order, so the strides can change: a reversed view of
      // stride -8 becomes one of stride 8. The shape has to be taken again to go with the new
      // pointer.
      shapes[k] = shapeOf(in[k]);
    }
    // The space takes pointers of one type for its operands, hence the cast; the array rows only
    // load from the arguments.
    data.push_back(const_cast<char*>(reinterpret_cast<const char*>(in[k].data())));
    operands.push_back(shapes[k]);
  }
  const Space space(shape, data, operands);
  const bool raise = raises(mode, scalar);
  const ArrayRow row = kArrayRows[index];
  // Passing `raise` as stopAtFirst skips the blocks beyond a refused element only when the call is
  // going to raise; otherwise the whole array is computed. A call that raises may already have
  // written part of `out`.
  const std::size_t first =
      runParallel(space.size(), nthreads, raise,
                  [&](std::size_t begin, std::size_t end) { return row(space, begin, end); });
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

// The pairs a state is made from, with their factories.
struct Pair {
  // The two keywords in the order in which `make` takes their values; pairOf hands the values over
  // in this order too.
  const char* a;
  const char* b;
  State (*make)(double, double);
};

constexpr Pair kPairs[] = {
    {"t", "p", &State::from_tp}, {"p", "h", &State::from_ph}, {"p", "s", &State::from_ps},
    {"t", "v", &State::from_tv}, {"p", "x", &State::from_px}, {"t", "x", &State::from_tx},
    {"h", "s", &State::from_hs},
};

constexpr const char* kPairList = "(t, p), (p, h), (p, s), (t, v), (p, x), (t, x), (h, s)";

// The given keywords of a state: the values of t, p, h, s, v, x, None where
// not given.
struct Given {
  py::object t, p, h, s, v, x;

  // A name other than the first five gives x, so callers must pass only the six keyword names.
  py::object of(const std::string& name) const {
    if (name == "t") return t;
    if (name == "p") return p;
    if (name == "h") return h;
    if (name == "s") return s;
    if (name == "v") return v;
    return x;
  }
};

// The pair of the two given keywords, its two values in the pair's order.
const Pair& pairOf(const Given& g, const char* who, py::object& a, py::object& b) {
  // Collects the given keywords and looks for a pair made of just those two. None, one, three or
  // more keywords, or two that form no pair, such as (p, v), end in the TypeError, which lists
  // what was given. a and b are set only on success, and the reference returned points into the
  // static table kPairs.
  std::vector<std::string> named;
  for (const char* n : {"t", "p", "h", "s", "v", "x"}) {
    if (!g.of(n).is_none()) named.push_back(n);
  }
  if (named.size() == 2) {
    for (const Pair& pair : kPairs) {
      if ((named[0] == pair.a && named[1] == pair.b) ||
          (named[0] == pair.b && named[1] == pair.a)) {
        a = g.of(pair.a);
        b = g.of(pair.b);
        return pair;
      }
    }
  }
  std::string got;
  for (const std::string& n : named) got += (got.empty() ? "" : ", ") + n;
  throw py::type_error(std::string(who) + " takes two of t, p, h, s, v, x as keywords, one of " +
                       "the pairs " + kPairList + "; got (" + got + ")");
}

State makeState(const Given& g) {
  py::object a, b;
  const Pair& pair = pairOf(g, "State", a, b);
  // Numbers are converted before the try block, so a value that is no number raises Python's own
  // TypeError and not a RangeError.
  const double x = numberOf(a), y = numberOf(b);
  try {
    return pair.make(x, y);
  } catch (const steamcalc::range_error& e) {
    raiseRangeError(e, py::none(), nullptr, 0);
  }
}

// Operands of a vectorised state: the outputs, then the two inputs.
enum Field : std::size_t {
  kT,
  kP,
  kV,
  kH,
  kS,
  kX,
  kPhase,
  kAtJump,
  // The fields from here on exist only with transport: states() takes kCp as the number of fields
  // without them. A property wanted in both cases therefore goes before this line, and its name to
  // the same place in kFieldNames.
  kCp,
  kViscosity,
  kConductivity,
  kFieldCount,
};

constexpr const char* kFieldNames[kFieldCount] = {
    "t", "p", "v", "h", "s", "x", "phase", "at_jump", "cp", "viscosity", "conductivity"};

// The phase of an element without a state.
constexpr std::int8_t kNoPhase = -1;

// Arrays of each property of the states of a pair over the broadcast
// shape of its two values.
py::dict states(const Given& g, bool transport, const py::object& threads,
                const py::object& errors) {
  py::object a, b;
  const Pair& pair = pairOf(g, "states", a, b);
  const Errors mode = errorsOf(errors);
  const unsigned nthreads = threadsOf(threads);
  const Array in[] = {Array(a), Array(b)};
  const std::vector<Shape> shapes{shapeOf(in[0]), shapeOf(in[1])};
  // Decides only whether a refusal raises by default and whether the error carries an index; the
  // outputs are arrays even for two numbers, of shape ().
  const bool scalar = in[0].ndim() == 0 && in[1].ndim() == 0;
  std::vector<std::ptrdiff_t> shape;
  std::string why;
  if (!broadcastShape(shapes, shape, why)) throw py::value_error(why);

  // 11 fields with transport, 8 without. The two inputs follow the outputs as operands, so they
  // are numbers 11 and 12, or 8 and 9.
  const std::size_t fields = transport ? kFieldCount : kCp;
  std::vector<py::array> out;
  for (std::size_t k = 0; k < fields; ++k) {
    // The element types agree with what the kernel hands to store(): int8_t for the phase, bool
    // for at_jump and double for the rest. Changing one means changing the other, both for states
    // and for refused pairs.
    if (k == kPhase) {
      out.push_back(newArray<std::int8_t>(shape));
    } else if (k == kAtJump) {
      out.push_back(newArray<bool>(shape));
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
  const std::size_t ia = fields, ib = fields + 1;

  // An exception other than a refused pair (no memory for a message, say)
  // ends the call and is raised.
  std::exception_ptr unexpected;
  std::mutex unexpectedLock;
  const auto kernel = [&](std::size_t begin, std::size_t end) {
    std::size_t first = kNone;
    space.forEachRun(
        begin, end,
        [&](const Pointers& p, const Strides& step, std::ptrdiff_t count, std::size_t flat) {
          for (std::ptrdiff_t j = 0; j < count; ++j) {
            // The address of operand k at element j of the run; the step is counted in bytes.
            const auto at = [&](std::size_t k) { return p[k] + j * step[k]; };
            // The try block is entered for each element, so one refused pair does not cost its
            // neighbours their values.
            try {
              const State st = pair.make(load(at(ia)), load(at(ib)));
              store(at(kT), st.t());
              store(at(kP), st.p());
              store(at(kV), st.v());
              store(at(kH), st.h());
              store(at(kS), st.s());
              // A one-phase state has no dryness fraction; its empty optional becomes NaN in the
              // array, where State.x gives None.
              store(at(kX), st.x() ? *st.x() : kNaN);
              store(at(kPhase), static_cast<std::int8_t>(st.phase()));
              store(at(kAtJump), st.at_jump());
              if (transport) {
                store(at(kCp), st.cp());
                store(at(kViscosity), st.viscosity());
                store(at(kConductivity), st.conductivity());
              }
            } catch (const steamcalc::range_error&) {
              // Overwrites all fields, including those stored before the exception came, so an
              // element never holds part of a state.
              for (std::size_t k = 0; k < fields; ++k) {
                if (k == kPhase) {
                  store(at(k), kNoPhase);
                } else if (k == kAtJump) {
                  store(at(k), false);
                } else {
                  store(at(k), kNaN);
                }
              }
              // Elements come in ascending order within a block, so only the first refusal counts.
              // A run that starts at flat index 128 and is refused at j = 5 reports 133.
              if (first == kNone) first = flat + static_cast<std::size_t>(j);
            } catch (...) {
              const std::lock_guard<std::mutex> lock(unexpectedLock);
              if (!unexpected) unexpected = std::current_exception();
              // Leaves only the current run and its remaining elements unset. That does no harm,
              // as the arrays are dropped when the exception is rethrown after the loop.
              return;
            }
          }
        });
    return first;
  };
  const bool raise = raises(mode, scalar);
  const std::size_t first =
      runParallel(space.size(), nthreads, true, [&](std::size_t b0, std::size_t e0) {
        {
          const std::lock_guard<std::mutex> lock(unexpectedLock);
          // Once something unexpected has happened, the blocks still to come return at once, so
          // the call ends soon without a stop signal of its own.
          if (unexpected) return kNone;
        }
        const std::size_t f = kernel(b0, e0);
        // Without raising, refusals are hidden from runParallel: its `first` stays kNone, no block
        // is skipped and the error report below is passed over. That is why stopAtFirst can be
        // true in both modes.
        return raise ? f : kNone;
      });
  // The threads have been joined and the interpreter lock is held again, so the pointer is read
  // without the mutex and pybind11 can translate the exception. It takes precedence over a refused
  // pair.
  if (unexpected) std::rethrow_exception(unexpected);
  if (first != kNone) {
    double x[2];
    space.forEachRun(first, first + 1,
                     [&](const Pointers& p, const Strides&, std::ptrdiff_t, std::size_t) {
                       x[0] = load(p[ia]);
                       x[1] = load(p[ib]);
                     });
    try {
      // Makes the refused state once more, only for its error: the workers pass on an index, not
      // the exception. The inputs are still as they were, because the outputs are new arrays.
      pair.make(x[0], x[1]);
    } catch (const steamcalc::range_error& e) {
      raiseRangeError(e, py::none(), scalar ? nullptr : &shape, first);
    }
  }
  py::dict result;
  for (std::size_t k = 0; k < fields; ++k) result[kFieldNames[k]] = out[k];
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
      // Entries of 0 are left out, so Python sees only actual codes and an empty list when there
      // are none.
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
    // The text is held in code page 1250, while py::str decodes UTF-8, so it has to be converted
    // first.
    d["host_description"] = py::str(steamcalc::utf8_from_cp1250(f.host_description));
    d["worksheet_function"] = text(f.worksheet_function);
    // The number that call() expects as its first argument for this function.
    d["index"] = f.index;
    d["registration"] = f.registration;
    all.append(d);
  }
  return all;
}

py::object optional(const std::optional<double>& x) {
  return x ? py::object(py::float_(*x)) : py::object(py::none());
}

// Python's repr gives the shortest digits that read back as the same double, where std::to_string
// would cut to six decimals.
std::string number(double x) { return py::repr(py::float_(x)).cast<std::string>(); }

}  // namespace

}  // namespace pysteam

PYBIND11_MODULE(STEAMCALC_MODULE_NAME, m) {
  using namespace pysteam;
  m.doc() = "The compiled part of steamcalc: use the package steamcalc.";

  m.def("call", &call, py::arg("index"), py::arg("args"), py::arg("threads"), py::arg("errors"),
        py::arg("out") = py::none(), "Function `index` of functions() at the tuple `args`.");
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
        // None is refused here because threadsOf would answer it with the current setting, and the
        // call would silently do nothing.
        if (n.is_none()) throw py::value_error("set_threads takes a positive integer");
        gThreads.store(threadsOf(n));
      },
      py::arg("n"));
  m.def("get_threads", [] { return gThreads.load(); });

  // Registered for this module alone, as is State below: steamcalc._core and
  // steamcalc._core_compat bind the same C++ types, and with global registration the second one
  // loaded in a process would fail to import.
  py::enum_<Phase>(m, "Phase", "The phase of a state of water or steam.", py::module_local())
      .value("compressed_liquid", Phase::compressed_liquid,
             "liquid below the end of the saturation line, above its saturation pressure")
      .value("wet", Phase::wet, "two-phase, 0 <= x <= 1")
      .value("superheated_steam", Phase::superheated_steam,
             "vapour at or below the saturation pressure, or above the end of the saturation "
             "line at or below its pressure")
      .value("supercritical_fluid", Phase::supercritical_fluid,
             "above the end of the saturation line in both temperature and pressure");

  py::class_<State>(m, "State", R"(The precise state of water or steam from two of its properties.

State(t=540, p=16.5), State(p=16.5, h=3404.75), and likewise from (p, s),
(t, v), (p, x), (t, x) and (h, s): keywords in worksheet units, in any order
(t °C, p MPa, h kJ/kg, s kJ/(kg K), v m3/kg, x the dryness fraction).

A state from (t, p) has exactly the values of v_tp, h_tp and s_tp. A state
from another pair is the (t, p) state that gives the pair back (h_tp(st.t,
st.p) is st.h to within 1e-9 of it), with the given values kept as given
and the others those of the worksheet functions at the solved (t, p). Wet
states (0 <= x <= 1) lie on the saturation line of pSat and h1Sat ... s2Sat,
their v, h, s mixed linearly by x. Where the equations of two subregions
meet and leave a gap, a value in the gap gives the state at the jump with
at_jump True.

A pair without a state raises steamcalc.RangeError: code 3 or 4 for t or p
outside 0.01 to 800 °C or the engine's pressures, 1 or 2 for a wet state off
the saturation line, 0 for the rest (an enthalpy beyond the state at 800 °C,
say). steamcalc.states() gives the states of arrays of pairs.)",
                    py::module_local())
      .def(py::init([](py::object t, py::object p, py::object h, py::object s, py::object v,
                       py::object x) {
             // Given is filled by position and its members share one type, so an exchange of two
             // of them would compile and mix up the properties. The order must stay t, p, h, s, v,
             // x.
             return makeState(Given{t, p, h, s, v, x});
           }),
           py::kw_only(), py::arg("t") = py::none(), py::arg("p") = py::none(),
           py::arg("h") = py::none(), py::arg("s") = py::none(), py::arg("v") = py::none(),
           py::arg("x") = py::none())
      .def_property_readonly("t", &State::t, "temperature, °C")
      .def_property_readonly("p", &State::p, "pressure, MPa")
      .def_property_readonly("v", &State::v, "specific volume, m3/kg")
      .def_property_readonly("h", &State::h, "specific enthalpy, kJ/kg")
      .def_property_readonly("s", &State::s, "specific entropy, kJ/(kg K)")
      .def_property_readonly(
          "x", [](const State& st) { return optional(st.x()); },
          "dryness fraction of a wet state; None for one phase")
      .def_property_readonly("phase", &State::phase, "the phase (steamcalc.Phase)")
      .def_property_readonly("at_jump", &State::at_jump,
                             "True when the given pair fell into the jump between the equations "
                             "of two subregions")
      .def_property_readonly("cp", &State::cp,
                             "isobaric heat capacity, kJ/(kg K); NaN for 0 < x < 1")
      .def_property_readonly("viscosity", &State::viscosity,
                             "dynamic viscosity, Pa s; NaN for 0 < x < 1")
      .def_property_readonly("conductivity", &State::conductivity,
                             "thermal conductivity, W/(m K); NaN for 0 < x < 1")
      .def("__repr__", [](const State& st) {
        std::string r = "State(t=" + number(st.t()) + ", p=" + number(st.p()) +
                        ", v=" + number(st.v()) + ", h=" + number(st.h()) + ", s=" + number(st.s());
        // Shown only where there is a value, so the text of a one-phase state has no x; at_jump
        // likewise appears only when it is true.
        if (st.x()) r += ", x=" + number(*st.x());
        // Takes the enum's name attribute, which gives "wet" and not "Phase.wet".
        r += ", phase=" + py::str(py::cast(st.phase()).attr("name")).cast<std::string>();
        if (st.at_jump()) r += ", at_jump=True";
        return r + ")";
      });

  m.def(
      "states",
      [](py::object t, py::object p, py::object h, py::object s, py::object v, py::object x,
         bool transport, py::object threads, py::object errors) {
        // The same positional order as in the constructor of State; the options follow separately.
        return states(Given{t, p, h, s, v, x}, transport, threads, errors);
      },
      py::kw_only(), py::arg("t") = py::none(), py::arg("p") = py::none(),
      py::arg("h") = py::none(), py::arg("s") = py::none(), py::arg("v") = py::none(),
      py::arg("x") = py::none(), py::arg("transport") = false, py::arg("threads") = py::none(),
      py::arg("errors") = py::none());
  m.attr("saturation_end_temperature") = steamcalc::water::kSaturationEndTemperature;
  m.attr("saturation_end_pressure") = steamcalc::water::kSaturationEndPressure;
}
