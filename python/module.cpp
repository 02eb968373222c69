// steamcalc._core (and steamcalc._core_compat, the same on the library as
// built for everyone): the library's worksheet functions and precise states
// for Python, over scalars and NumPy arrays. The package steamcalc (the
// Python files beside this one) makes a Python function of each row from the
// metadata given here.
//
// This file holds the metadata and the module's definition; the array
// calls are in python/calls.cpp, the precise states in python/states.cpp.
#include "python/module.h"

#include <optional>
#include <string>
#include <string_view>

namespace pysteam {

namespace {

// --- Metadata ---------------------------------------------------------------

py::str text(std::string_view s) { return py::str(s.data(), s.size()); }

// Walks the library's table in its own order and builds the list and its dicts anew at each call,
// so Python code may alter what it gets without touching the table. The "index" entry is the
// number that call() takes to pick the row.
py::list functionList() {
  py::list all;
  for (const steamcalc::function_info& f : steamcalc::functions()) {
    py::list arguments;
    // The bound is the row's arity, not the length of the arguments field, so entries past the
    // arity do not reach Python.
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
    // Zeros in set_codes are left out: a row holding 3, 0, 0 gives Python the list [3], and a row
    // of zeros an empty list.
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
    // The host's text is in code page 1250 while py::str decodes UTF-8, so it has to be converted
    // first; its accented letters would otherwise fail to decode or come out wrong.
    d["host_description"] = py::str(steamcalc::utf8_from_cp1250(f.host_description));
    d["worksheet_function"] = text(f.worksheet_function);
    d["index"] = f.index;
    d["registration"] = f.registration;
    all.append(d);
  }
  return all;
}

// Lets an absent value travel as None, which the pickled tuple uses for the x of a state of one
// phase.
py::object optional(const std::optional<double>& x) {
  return x ? py::object(py::float_(*x)) : py::object(py::none());
}

// Goes through Python's own repr, which writes the shortest digits that read back as the same
// double: 16.5 gives 16.5 and 540 gives 540.0. std::to_string would cut the value at six decimals.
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
  // None is refused here because in an array call it stands for this very default and so names no
  // number. threadsOf runs before the store, so when it throws the former default stays in force.
  m.def(
      "set_threads",
      [](const py::object& n) {
        if (n.is_none()) throw py::value_error("set_threads takes a positive integer");
        gThreads.store(threadsOf(n));
      },
      py::arg("n"));
  m.def("get_threads", [] { return gThreads.load(); });

  // The type is registered as local to this module, so _core and _core_compat can both be loaded
  // in one interpreter, each with its own State. Registered globally, the second import would fail
  // because the C++ type is already taken.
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
  // The factory takes bare *args and **kwargs, so the pair is sorted out by makeState at run time
  // and not by overloads. An exception thrown there reaches the caller and no State comes into
  // being.
  state.def(py::init(&makeState));
  // The attributes come from the library's table, as do the repr below and state_properties(), so
  // a new row appears in all three without a change here.
  for (const water::state_property& q : water::state_properties()) {
    std::string doc = std::string(q.name);
    // A unit MPa with the SI unit Pa adds: , MPa (Pa with units="SI"). A property with an empty
    // unit gets no such part.
    if (!q.unit.empty()) {
      doc += ", " + std::string(q.unit) + " (" + std::string(q.si_unit) + " with units=\"SI\")";
    }
    if (q.key == "x") doc += "; None for one phase";
    if (q.on_request != 0) doc += "; computed on request, NaN for 0 < x < 1";
    if (q.kind == water::property_kind::phase) doc += " (steamcalc.Phase)";
    // The getter keeps a reference to the table's row, not a copy, so the table has to live as
    // long as the Python type does. The name and doc strings may be temporaries, as pybind11 makes
    // its own copies.
    state.def_property_readonly(
        std::string(q.key).c_str(), [&q](const PyState& st) { return valueOf(q, st); },
        doc.c_str());
  }
  // The new state takes over the units of this one, so st.liquid.h reads on the same scale as
  // st.h.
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
  // These two strings are also what pickling writes and hands back to unitsOf, so the three places
  // have to change together.
  state.def_property_readonly(
      "units",
      [](const PyState& st) { return st.units == water::unit_system::si ? "SI" : "worksheet"; },
      "the units the state was given in and gives its values in: \"worksheet\" or \"SI\"");
  state.def("__eq__", [](const PyState& a, const py::object& b) -> py::object {
    // NotImplemented lets Python ask the other operand and then fall back on identity, so
    // comparing a State with a number gives False and no exception. It is a borrowed pointer here,
    // hence reinterpret_borrow, which takes a reference of its own.
    if (!py::isinstance<PyState>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
    const PyState& other = b.cast<const PyState&>();
    return py::bool_(a.state == other.state && a.units == other.units);
  });
  // Needed beside __eq__, since pybind11 makes a type with __eq__ alone unhashable. Equal states
  // must hash alike, so nothing may enter the tuple that __eq__ ignores. Leaving a value out, as
  // with x, costs at most a collision.
  state.def("__hash__", [](const PyState& st) {
    return py::hash(py::make_tuple(st.state.t(), st.state.p(), st.state.v(), st.state.h(),
                                   st.state.s(), static_cast<int>(st.state.phase()),
                                   st.units == water::unit_system::si));
  });
  // The values themselves are stored, not the pair the state was made from, and State::from_values
  // takes them back. makeState has no part in it.
  state.def(py::pickle(
      [](const PyState& st) {
        const State& s = st.state;
        // The reader below picks these eight items by position: t, p, v, h, s, x, phase, units are
        // 0 to 7. The phase travels as its enumerator's number, so renumbering Phase would change
        // the meaning of pickles already written.
        return py::make_tuple(s.t(), s.p(), s.v(), s.h(), s.s(), optional(s.x()),
                              static_cast<int>(s.phase()),
                              st.units == water::unit_system::si ? "SI" : "worksheet");
      },
      [](const py::tuple& t) {
        if (t.size() != 8) throw py::value_error("not the pickled state of a State");
        // None has to be tested before the cast, because casting None to double throws.
        const std::optional<double> x =
            t[5].is_none() ? std::nullopt : std::optional<double>(t[5].cast<double>());
        const State s = State::from_values(t[0].cast<double>(), t[1].cast<double>(),
                                           t[2].cast<double>(), t[3].cast<double>(),
                                           t[4].cast<double>(), x, Phase(t[6].cast<int>()));
        return PyState{s, unitsOf(t[7])};
      }));
  // A PyState is copied by value, so a shallow and a deep copy come to the same and the memo
  // argument below goes unused.
  state.def("__copy__", [](const PyState& st) { return st; });
  state.def("__deepcopy__", [](const PyState& st, const py::object&) { return st; });
  state.def("__repr__", [](const PyState& st) {
    std::string r = "State(";
    for (const water::state_property& q : water::state_properties()) {
      // Properties on request are skipped, so that printing a state does not set off their
      // computation.
      if (q.on_request != 0) continue;
      const py::object v = valueOf(q, st);
      if (v.is_none()) continue;
      // The opening "State(" is six characters long, so a longer string already holds a value and
      // needs a separator.
      if (r.size() > 6) r += ", ";
      r += std::string(q.key) + "=";
      r += q.kind == water::property_kind::phase ? py::str(v.attr("name")).cast<std::string>()
                                                 : number(v.cast<double>());
    }
    if (st.units == water::unit_system::si) r += ", units='SI'";
    return r + ")";
  });

  // pybind11 takes out the five named options, and the keywords left over land in kwargs, where
  // states() finds the pair. An option therefore cannot share its name with a property used as a
  // key.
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
      // Only whether on_request is zero is passed on; the number itself stays on the C++ side.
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
  // The phases are listed by hand, so a new enumerator has to be added here too, and the order
  // Python sees is the one written here.
  m.def("phase_names", [] {
    py::list names;
    for (const Phase p : {Phase::compressed_liquid, Phase::wet, Phase::superheated_steam,
                          Phase::supercritical_fluid}) {
      names.append(text(water::phase_name(p)));
    }
    return names;
  });
  // These limits are set as attributes once, when the module is imported.
  m.attr("saturation_end_temperature") = steamcalc::water::kSaturationEndTemperature;
  m.attr("saturation_end_pressure") = steamcalc::water::kSaturationEndPressure;
  m.attr("two_phase_end_temperature") = steamcalc::water::kTwoPhaseEndTemperature;
  m.attr("two_phase_end_pressure") = steamcalc::water::kTwoPhaseEndPressure;
}
