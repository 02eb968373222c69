// The precise states of water and steam for Python: steamcalc.State from
// two of its properties given as keywords, and steamcalc.states() over
// arrays of pairs.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "python/module.h"

namespace pysteam {

namespace {

// Marks an element whose pair is refused in the columns of doubles; the phase column holds int8
// and takes kNoPhase instead.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// "t, p, v, h, s, x".
std::string givenKeys() {
  std::string keys;
  for (const water::state_property& q : water::state_properties()) {
    // Only properties that can be given are listed; the others are results. The comma goes before
    // a key, so the first one has none.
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
  // Built before the keywords are read, because both errors below end with it or begin with it.
  const std::string usage = std::string(who) + " takes two of " + givenKeys() +
                            " as keywords, one of the pairs " + pairList() +
                            " (and optionally units=\"SI\", branch=\"lower\")";
  std::vector<std::string> named;
  for (const auto& item : given) {
    const std::string key = py::str(item.first);
    const water::state_property* q = water::find_state_property(key);
    // A property that is computed but cannot be given is refused just like an unknown word.
    if (q == nullptr || !q->given) {
      std::string hint;
      for (const water::state_property& g : water::state_properties()) {
        // For a slip of case such as P for p, or a first letter standing for a longer key. A key
        // of one byte is ASCII, as Python text arrives here in UTF-8.
        if (g.given && key.size() == 1 && std::tolower(key[0]) == g.key[0]) {
          hint = " (did you mean " + std::string(g.key) + "?)";
        }
      }
      throw py::type_error(std::string(who) + " has no keyword '" + key + "'" + hint + "; " +
                           usage);
    }
    // None counts as not given, so p=1, h=2, t=None is the pair (p, h). The check of the name
    // comes first, so an unknown keyword is refused even when it is None.
    if (!item.second.is_none()) named.push_back(key);
  }
  if (named.size() == 2) {
    if (const water::state_pair* pair = water::find_state_pair(named[0], named[1])) {
      // The values are fetched by the pair's own keys, so a belongs to pair->first whatever the
      // order of the keywords in the call.
      a = given[py::str(std::string(pair->first))];
      b = given[py::str(std::string(pair->second))];
      return *pair;
    }
  }
  std::string got;
  for (const std::string& n : named) got += (got.empty() ? "" : ", ") + n;
  // Reached with fewer or more than two values, or with two that form no pair. The names listed
  // are those that were not None: p, h and t give "got (p, h, t)", no keywords give "got ()".
  throw py::type_error(usage + "; got (" + got + ")");
}

// The keywords of a call, without units and branch.
py::dict givenOf(const py::kwargs& kwargs, py::object& units, py::object& branch) {
  py::dict given;
  // Set first, so that a keyword left out reads the same as one given as None.
  units = py::none();
  branch = py::none();
  for (const auto& item : kwargs) {
    const std::string key = py::str(item.first).cast<std::string>();
    if (key == "units") {
      // The item is only a borrowed handle; this takes a reference of its own, which stays valid
      // apart from the kwargs.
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

// What a call for states asks for: the pair and its two values (as given),
// the units and the branch, read from the keywords in that order (so that
// the first mistake is the one named).
struct Request {
  // Points at the entry that pairOf returned and does not own it; a and b hold references to the
  // Python values.
  const water::state_pair* pair;
  py::object a, b;
  water::unit_system system;
  water::branch which;
};

Request requestOf(const py::kwargs& kwargs, const char* who) {
  py::object units, branch;
  const py::dict given = givenOf(kwargs, units, branch);
  Request r{};
  r.pair = &pairOf(given, who, r.a, r.b);
  r.system = unitsOf(units);
  r.which = branchOf(branch);
  return r;
}

// The phase of an element without a state.
constexpr std::int8_t kNoPhase = -1;

// Whether the property computed on request `q` is asked for: with
// `transport` every one, else those named in `wanted` (a sequence of keys,
// "all", or None for none), each of which must be such a property.
std::vector<bool> requested(const py::object& wanted, bool transport) {
  const water::table<water::state_property> table = water::state_properties();
  // One flag for each row of the table, in its order. Flags of rows that are not on request have
  // no effect, since states() takes those rows without looking at them.
  std::vector<bool> asked(table.size(), transport);
  if (wanted.is_none()) return asked;
  if (py::isinstance<py::str>(wanted) && wanted.cast<std::string>() == "all") {
    return std::vector<bool>(table.size(), true);
  }
  std::string keys;
  for (const water::state_property& q : table) {
    if (q.on_request != 0) keys += (keys.empty() ? "" : ", ") + std::string(q.key);
  }
  // A string is itself iterable and would be read letter by letter, "cp" as "c" and "p", so any
  // string but "all" is refused before the loop.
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
    // The distance from the start of the table is the row number, which states() uses to look up
    // the flag. This needs find_state_property to point into the same table.
    asked[static_cast<std::size_t>(q - table.begin())] = true;
  }
  return asked;
}

}  // namespace

water::unit_system unitsOf(const py::object& units) {
  // None and "worksheet" mean the same. A value of another type ends in the same ValueError as a
  // wrong word, and its repr keeps the quotes, so 1 and "1" can be told apart in the message.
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

PyState makeState(const py::args& args, const py::kwargs& kwargs) {
  // The keywords name the properties, so a bare number could not be assigned to one.
  if (!args.empty()) {
    throw py::type_error("State takes two of " + givenKeys() +
                         " as keywords, such as State(p=16.5, h=3404.75); got " +
                         std::to_string(args.size()) + " positional argument" +
                         (args.size() == 1 ? "" : "s"));
  }
  const Request q = requestOf(kwargs, "State");
  const water::state_pair& pair = *q.pair;
  const py::object &a = q.a, &b = q.b;
  const water::unit_system system = q.system;
  const water::branch which = q.which;
  // Checked before numberOf, so the message can name State and show the value. Besides float and
  // int, which includes bool, anything with __float__ passes.
  for (const py::handle v : {a, b}) {
    if (py::isinstance<py::str>(v) || PyComplex_Check(v.ptr()) ||
        !(PyFloat_Check(v.ptr()) || PyLong_Check(v.ptr()) || py::hasattr(v, "__float__"))) {
      throw py::type_error("State takes real numbers; got " + std::string(py::repr(v)));
    }
  }
  const double x = numberOf(a), y = numberOf(b);
  try {
    // The units travel with the state, because valueOf converts each property to them later.
    return {water::state_of(pair.first, x, pair.second, y, system, which), system};
  } catch (const steamcalc::range_error& e) {
    // Must raise, as no PyState follows it. The null shape marks a call without arrays, which has
    // no index to report.
    raiseRangeError(e, py::none(), nullptr, 0);
  }
}

py::object valueOf(const water::state_property& q, const PyState& st) {
  // Imported on the first call only. The released handle keeps its reference for the life of the
  // process, so no destructor touches Python after the interpreter has shut down.
  static const py::handle phase =
      py::object(py::module_::import("steamcalc._phase").attr("Phase")).release();
  const double v = water::value_of(q, st.state, st.units);
  switch (q.kind) {
    case water::property_kind::phase:
      return phase(static_cast<int>(v));
    case water::property_kind::quantity:
      // A dryness that is not defined becomes None in Python; other quantities stay floats even
      // when they are NaN.
      if (q.key == "x" && std::isnan(v)) return py::none();
      break;
  }
  return py::float_(v);
}

// Checks the arguments first, then makes one output array for each property and fills them in
// parallel over the flat index of the broadcast shape. Refused pairs are marked in the arrays, and
// where the mode asks for an error, the first one is computed again to raise it.
py::dict states(const py::kwargs& kwargs, bool transport, const py::object& wanted,
                const py::object& threads, const py::object& errors, const py::object& progress) {
  const std::vector<bool> asked = requested(wanted, transport);
  const Request q = requestOf(kwargs, "states");
  const water::state_pair& pair = *q.pair;
  const py::object &a = q.a, &b = q.b;
  const water::unit_system system = q.system;
  const water::branch which = q.which;
  const Errors mode = errorsOf(errors);
  const unsigned nthreads = threadsOf(threads);
  // These must outlive the parallel run: the operand pointers below lead straight into their data.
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
    // Rows with on_request 0 are computed in every call; the others need their flag. This q hides
    // the request, whose parts were given names above.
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
    // The cast only fits the common pointer type of the operands; the kernel loads from the inputs
    // and never stores to them.
    data.push_back(const_cast<char*>(reinterpret_cast<const char*>(in[k].data())));
    operands.push_back(shapes[k]);
  }
  const Space space(shape, data, operands);
  // The operands are the outputs in the order of fields, then the two inputs. With 5 fields the
  // outputs are 0 to 4, ia is 5 and ib is 6.
  const std::size_t ia = fields.size(), ib = fields.size() + 1;
  // Used by the kernel and again for the error, so both solve a pair with the same units and
  // branch.
  const auto make = [&](double x, double y) {
    return water::state_of(pair.first, x, pair.second, y, system, which);
  };

  // An exception other than a refused pair (no memory for a message, say)
  // ends the call and is raised.
  std::exception_ptr unexpected;
  std::mutex unexpectedLock;
  const auto kernel = [&](std::size_t begin, std::size_t end) {
    std::size_t first = kNone;
    // A buffer for each call of the kernel, so threads do not share it.
    std::vector<double> values(fields.size());
    space.forEachRun(
        begin, end,
        [&](const Pointers& p, const Strides& step, std::ptrdiff_t count, std::size_t flat) {
          for (std::ptrdiff_t j = 0; j < count; ++j) {
            // Steps count bytes, since the pointers are char*: with a step of 8, element j = 3
            // lies 24 bytes on, and a step of 0 reads one value again and again.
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
              // Every column is overwritten, so a refused element never shows what the new array
              // happened to hold.
              for (std::size_t k = 0; k < fields.size(); ++k) {
                if (fields[k]->kind == water::property_kind::phase) {
                  store(at(k), kNoPhase);
                } else {
                  store(at(k), kNaN);
                }
              }
              // flat belongs to the first element of the run: with flat = 40 and j = 2 the index
              // kept is 42. Later refusals in this range leave it unchanged.
              if (first == kNone) first = flat + static_cast<std::size_t>(j);
            } catch (...) {
              const std::lock_guard<std::mutex> lock(unexpectedLock);
              // Only the first exception is kept, under the lock since several threads may fail
              // together; it is rethrown after the parallel run.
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
          // Once an exception is held the results will be dropped, so blocks that start later do
          // no work.
          if (unexpected) return kNone;
        }
        const std::size_t f = kernel(b0, e0);
        // Without raising, a refusal is not reported here and shows only as NaN and kNoPhase in
        // the arrays.
        return raise ? f : kNone;
      },
      progressOf(progress, space.size(), "states"));
  // Comes before the refused pair, so an unexpected failure takes precedence over a range error.
  if (unexpected) std::rethrow_exception(unexpected);
  if (first != kNone) {
    double x[2];
    // A run of a single element lets Space turn the flat index back into the addresses of its two
    // inputs.
    space.forEachRun(first, first + 1,
                     [&](const Pointers& p, const Strides&, std::ptrdiff_t, std::size_t) {
                       x[0] = load(p[ia]);
                       x[1] = load(p[ib]);
                     });
    try {
      // The kernel kept only the index, so the pair is solved once more for the exception with its
      // message; the state itself is not needed.
      make(x[0], x[1]);
    } catch (const steamcalc::range_error& e) {
      raiseRangeError(e, py::none(), scalar ? nullptr : &shape, first);
    }
  }
  py::dict result;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    // The keys enter in table order, each with its whole array, which is shared with the dict and
    // not copied.
    result[py::str(std::string(fields[k]->key))] = out[k];
  }
  return result;
}

}  // namespace pysteam
