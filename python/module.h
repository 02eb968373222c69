// What the parts of steamcalc._core share: the arguments of an array call
// (threads, errors, shapes, progress), its run over the threads with the
// interpreter released, the errors it raises, and the precise states that
// the module binds (python/calls.cpp, python/states.cpp, python/module.cpp).
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "python/parallel.h"
#include "python/rows.h"
#include "python/space.h"
#include "steamcalc/steamcalc.hpp"

namespace py = pybind11;

namespace pysteam {

namespace water = steamcalc::water;
using steamcalc::water::Phase;
using steamcalc::water::State;

// --- Array calls (python/calls.cpp) -----------------------------------------

// Threads of an array call when its `threads` argument is None: set by the
// package to the processors this process may run on.
extern std::atomic<unsigned> gThreads;

unsigned threadsOf(const py::object& threads);

// What an array call does with an element whose arguments are refused.
enum class Errors {
  kDefault,  // a scalar call raises, an array call gives NaN
  kNaN,
  kRaise,
};

Errors errorsOf(const py::object& errors);

bool raises(Errors e, bool scalar);

// Raises steamcalc.RangeError for the error `e`, at the C-order element
// `flat` of an array of shape `shape` (none for a scalar call).
[[noreturn]] void raiseRangeError(const steamcalc::range_error& e, py::object argument,
                                  const std::vector<std::ptrdiff_t>* shape, std::size_t flat);

// An argument converted for the array path: a float64 array (the object
// itself when it is one).
using Array = py::array_t<double, py::array::forcecast>;

Shape shapeOf(const py::array& a);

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
py::object progressOf(const py::object& progress, std::size_t size, const char* unit);

double numberOf(const py::handle a);

// Function `index` of steamcalc.functions() at `args` (a tuple of its
// arguments): a float for numbers, otherwise a float64 array of the
// broadcast shape (`out`, filled in, when given).
py::object call(std::size_t index, const py::tuple& args, const py::object& threads,
                const py::object& errors, const py::object& out, const py::object& progress);

// --- Precise states (python/states.cpp) -------------------------------------

// A State and the units its values are read in.
struct PyState {
  State state;
  water::unit_system units;
};

water::unit_system unitsOf(const py::object& units);

PyState makeState(const py::args& args, const py::kwargs& kwargs);

// A property's value at a state as Python reads it: a float (NaN where the
// state has none, x None) or a Phase.
py::object valueOf(const water::state_property& q, const PyState& st);

// Arrays of each property of the states of a pair over the broadcast
// shape of its two values: those computed on request only where asked for
// (`requested`), each part of them computed once per state.
py::dict states(const py::kwargs& kwargs, bool transport, const py::object& wanted,
                const py::object& threads, const py::object& errors, const py::object& progress);

}  // namespace pysteam
