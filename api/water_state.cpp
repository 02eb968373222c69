#include "steamcalc/water_state.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "host/errors.h"
#include "host/floating_point.h"
#include "properties/conductivity.h"
#include "properties/heat_capacity.h"
#include "properties/saturated.h"
#include "properties/saturation.h"
#include "properties/viscosity.h"
#include "steam/borders.h"
#include "steam/codes.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/fun1.h"
#include "steam/fun2.h"
#include "steam/fun3.h"
#include "steam/fun4.h"
#include "steam/iteration.h"
#include "steam/newton.h"
#include "steam/region.h"
#include "steam/region_ph.h"
#include "steam/saturation_line.h"
#include "steam/volume.h"
#include "steamcalc/error.hpp"

namespace steamcalc::water {

// Sets the fields of a State; the solvers below build their results here.
struct StateAccess {
  static State make(double t, double p, double v, double h, double s, std::optional<double> x,
                    Phase phase) {
    State st;
    st.t_ = t;
    st.p_ = p;
    st.v_ = v;
    st.h_ = h;
    st.s_ = s;
    st.x_ = x;
    st.phase_ = phase;
    return st;
  }
  static State blank() { return State(); }
};

namespace {

using steam::kNaN;

// ---------------------------------------------------------------------------
// Ranges and messages.

// The engine's range: 0.01 to 800 C, 611.19 Pa (Btt, the saturation pressure
// at 0.01 C) to 100 MPa. The worksheet functions accept the same, except
// that their pressures start at 611.2 Pa.
constexpr double kTmin = 0.01;
constexpr double kTmax = 800.0;
constexpr double kPmaxMPa = 100.0;
// The lowest pressure, MPa: the smallest double whose reduced pressure is not
// below Btt. (Found once, on first use: the library holds no value that must
// be computed at start-up.)
double lowestPressure() {
  static const double lowest = [] {
    double p = steam::Btt * steam::pk1 * 1e-6;
    for (int i = 0; i < 8 && steam::reducedPressure(p) < steam::Btt; ++i) {
      p = std::nextafter(p, 1.0);
    }
    for (int i = 0; i < 8 && steam::reducedPressure(std::nextafter(p, 0.0)) >= steam::Btt; ++i) {
      p = std::nextafter(p, 0.0);
    }
    return p;
  }();
  return lowest;
}

// A value the library computed, to 6 significant digits, with a decimal
// point whatever the locale.
std::string number(double x) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// A value the caller gave: the shortest text that reads back as it, so that
// a value a rounding beside a limit does not read as the limit.
std::string given(double x) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

[[noreturn]] void fail(int code, const std::string& message) {
  const char* host =
      code >= 1 && code <= host::kErrorCount ? host::ErrorMessageTable[code - 1] : "";
  throw range_error(code, message, host);
}

template <typename What>
void checkTemperature(double t, const What& what) {
  if (!(t >= kTmin) || t > kTmax) {
    fail(host::kTemperature,
         "no state of water " + what() + ": t = " + given(t) + " °C lies outside 0.01 to 800 °C");
  }
}

template <typename What>
void checkPressure(double p, const What& what) {
  if (!(steam::reducedPressure(p) >= steam::Btt) || p > kPmaxMPa) {
    fail(host::kPressure, "no state of water " + what() + ": p = " + given(p) +
                              " MPa lies outside " + number(lowestPressure()) + " to 100 MPa");
  }
}

// ---------------------------------------------------------------------------
// The worksheet functions' values at a state, and the phases.

enum Property { kVolume = 0, kEnthalpy = 1, kEntropy = 2 };

struct Values {
  double v;  // m3/kg
  double h;  // kJ/kg
  double s;  // kJ/(kg K)
  double get(Property q) const { return q == kVolume ? v : q == kEnthalpy ? h : s; }
};

// The selector of the equations of state for q.
int selector(Property q) {
  return q == kVolume ? steam::kVolume : q == kEnthalpy ? steam::kEnthalpy : steam::kEntropy;
}

// The reduced volume of the RegTP code's iteration at reduced (T, P).
double volumeIn(double T, double P, int code) {
  return code == steam::kCompressedLiquid ? steam::fun1(T, P, steam::kVolume)
                                          : steam::VgIn(T, P, code);
}

// v, h and s at reduced (T, P) by the equation of the RegTP code `code`,
// with V = volumeIn(T, P, code): where `code` is RegTP(T, P), these are
// v_tp, h_tp and s_tp at that state bit for bit (_V_TP is Vg(T, P) vk1,
// which is VgIn(T, P, RegTP(T, P)) vk1; _H_TP and _S_TP take the same volume
// into the code's equation).
// `given` (kEnthalpy or kEntropy) names a value that the caller replaces by
// the one it was given: that one is not evaluated (NaN); kVolume evaluates
// both.
Values valuesAt(double T, double P, int code, double V, Property given = kVolume) {
  const bool wantH = given != kEnthalpy, wantS = given != kEntropy;
  double H = kNaN, S = kNaN;
  switch (code) {
    case steam::kCompressedLiquid:
      if (wantH) H = steam::fun1(T, P, steam::kEnthalpy);
      if (wantS) S = steam::fun1(T, P, steam::kEntropy);
      break;
    case steam::kNearCriticalLiquid:
    case steam::kSteam:
    case steam::kSupercriticalSteam:
      if (wantH) H = steam::fun2(T, V, steam::kEnthalpy);
      if (wantS) S = steam::fun2(T, V, steam::kEntropy);
      break;
    case steam::kCompressedLiquid3:
    case steam::kDenseFluid:
      if (wantH) H = steam::fun3(T, V, steam::kEnthalpy);
      if (wantS) S = steam::fun3(T, V, steam::kEntropy);
      break;
    case steam::kHighTemperatureSteam:
      if (wantH) H = steam::fun4(T, V, steam::kEnthalpy);
      if (wantS) S = steam::fun4(T, V, steam::kEntropy);
      break;
    default:
      return {kNaN, kNaN, kNaN};
  }
  return {V * steam::vk1, (H * steam::pvk1) * 0.001, (S * steam::pvTk1) * 0.001};
}

// One of v, h, s at reduced (T, P) by the code's equation, as valuesAt; the
// volume of the code's iteration is left in `volume`.
double valueIn(double T, double P, int code, Property q, double& volume) {
  if (code == steam::kCompressedLiquid) {
    volume = steam::fun1(T, P, steam::kVolume);
    const double r = steam::fun1(T, P, selector(q));
    return q == kVolume     ? r * steam::vk1
           : q == kEnthalpy ? (r * steam::pvk1) * 0.001
                            : (r * steam::pvTk1) * 0.001;
  }
  const double V = steam::VgIn(T, P, code);
  volume = V;
  if (q == kVolume) return V * steam::vk1;
  const int ic = selector(q);
  double r;
  switch (code) {
    case steam::kNearCriticalLiquid:
    case steam::kSteam:
    case steam::kSupercriticalSteam:
      r = steam::fun2(T, V, ic);
      break;
    case steam::kCompressedLiquid3:
    case steam::kDenseFluid:
      r = steam::fun3(T, V, ic);
      break;
    case steam::kHighTemperatureSteam:
      r = steam::fun4(T, V, ic);
      break;
    default:
      return kNaN;
  }
  return q == kEnthalpy ? (r * steam::pvk1) * 0.001 : (r * steam::pvTk1) * 0.001;
}

// Phase of a one-phase state at reduced (T, P) (see the header).
Phase onePhase(double T, double P) {
  if (T < steam::Thm1) {
    return P > steam::fPs(T) ? Phase::compressed_liquid : Phase::superheated_steam;
  }
  return P > steam::Btm1 ? Phase::supercritical_fluid : Phase::superheated_steam;
}

// The 430 kg/m3 isochore's temperature (reduced) at the pressure of a line,
// where it is known: exactly (isochoreTemperature) or as its estimate
// (within kIsochoreEstimateError). The region code at a temperature of that
// line is then RegTPBesideIsochore's, which evaluates the subregion 2
// equation only within that distance of it (1e-9 of the exact border).
struct IsochoreBorder {
  bool known = false;
  bool estimated = false;  // T is isochoreTemperatureEstimate's
  double T = kNaN;
};

int codeOnIsobar(double T, double P, const IsochoreBorder& iso) {
  if (!iso.known) return steam::RegTPKnownIsochore(T, P);
  return steam::RegTPBesideIsochore(T, P, iso.T,
                                    iso.estimated ? steam::kIsochoreEstimateError : 1e-9);
}

// The state at t C and p MPa: the worksheet functions' values (the caller
// puts the given values in afterwards). V is the volume of the code `known`
// at (t, p) where the caller has it (NaN otherwise); it is taken where the
// region selection gives that code there. The value `given` is left NaN
// for the caller to put in (see valuesAt). `iso` is the isochore's border at
// p where the caller has it.
State stateTP(double t, double p, int known = 0, double V = kNaN, Property given = kVolume,
              const IsochoreBorder& iso = {}) {
  const double T = steam::reducedTemperature(t);
  const double P = steam::reducedPressure(p);
  const int code = codeOnIsobar(T, P, iso);
  const Values w = code == known && V == V ? valuesAt(T, P, code, V, given)
                                           : valuesAt(T, P, code, volumeIn(T, P, code), given);
  return StateAccess::make(t, p, w.v, w.h, w.s, std::nullopt, onePhase(T, P));
}

// The saturated liquid and vapour at t C as the worksheet functions give
// them (v1Sat, h1Sat, s1Sat; v2Sat, h2Sat, s2Sat).
struct Saturated {
  double t;       // C
  double p;       // MPa
  Values liquid;  // x = 0
  Values vapour;  // x = 1
};

// Those of the saturation point `at` at t C: each phase's volume iterated
// once for all its values.
Saturated saturatedAt(props::SaturationPoint& at, double t) {
  return {t,
          props::_Ps_T(t),
          {at.vf(), at.hf() * 0.001, at.sf() * 0.001},
          {at.vg(), at.hg() * 0.001, at.sg() * 0.001}};
}

Saturated saturatedAt(double t) {
  props::SaturationPoint at(t);
  return saturatedAt(at, t);
}

// One saturated value: of the liquid or of the vapour.
double saturatedValue(props::SaturationPoint& at, Property q, bool vapour) {
  switch (q) {
    case kVolume:
      return vapour ? at.vg() : at.vf();
    case kEnthalpy:
      return (vapour ? at.hg() : at.hf()) * 0.001;
    default:
      return (vapour ? at.sg() : at.sf()) * 0.001;
  }
}

double saturatedValue(double t, Property q, bool vapour) {
  props::SaturationPoint at(t);
  return saturatedValue(at, q, vapour);
}

// The wet state of dryness x on the saturation line at t C; p is the
// pressure to report (the given one, or pSat(t)).
State wetState(const Saturated& sat, double p, double x) {
  const Values& a = sat.liquid;
  const Values& b = sat.vapour;
  // y' + x (y'' - y') is y' itself at x = 0 but can differ from y'' by a
  // rounding at x = 1; the saturated vapour is taken as it is there.
  if (x == 1) return StateAccess::make(sat.t, p, b.v, b.h, b.s, x, Phase::wet);
  return StateAccess::make(sat.t, p, a.v + x * (b.v - a.v), a.h + x * (b.h - a.h),
                           a.s + x * (b.s - a.s), x, Phase::wet);
}

// An upper bound of the saturated vapour's enthalpy or entropy at t C on
// the saturation line, without its volume iteration: the larger of the
// values at the ends of the 1 K stretch of a table that holds t (from 0.01 C
// by 1 K up to the end of the line), plus a slack. Within a stretch h'' is
// monotone except around its maximum near 235 C, where it rises above the
// larger end by about 0.003 kJ/kg (its curvature is about -0.02 kJ/(kg K2));
// s'' falls throughout. The slacks (0.05 kJ/kg, 5e-4 kJ/(kg K)) are far
// above that and far below the distance of a steam state from the band. A
// value above the bound is above the saturated vapour's. The table is formed
// on first use (the library computes nothing at start-up), outside the
// budget of the call that forms it, so that it is the same in every process.
constexpr int kVapourNodes = 376;  // 0.01 + k C for k < 375, then the end of the line
constexpr double kVapourSlack[3] = {0.0, 0.05, 5e-4};

double vapourBound(double t, Property q) {
  struct Table {
    double y[3][kVapourNodes];
    bool complete;  // every value a number
  };
  static const Table table = [] {
    const steam::UnlimitedEvaluations unlimited;
    Table tb{};
    tb.complete = true;
    for (int k = 0; k < kVapourNodes; ++k) {
      const double tk = k + 1 < kVapourNodes ? kTmin + k : kSaturationEndTemperature;
      tb.y[kEnthalpy][k] = saturatedValue(tk, kEnthalpy, true);
      tb.y[kEntropy][k] = saturatedValue(tk, kEntropy, true);
      tb.complete =
          tb.complete && std::isfinite(tb.y[kEnthalpy][k]) && std::isfinite(tb.y[kEntropy][k]);
    }
    return tb;
  }();
  // Without a complete table no bound (NaN): the saturated values decide.
  if (!table.complete) return kNaN;
  if (q == kVolume || !(t >= kTmin) || !(t <= kSaturationEndTemperature)) return kNaN;
  int k = static_cast<int>(t - kTmin);
  if (k > kVapourNodes - 2) k = kVapourNodes - 2;
  const double* y = table.y[q];
  return std::fmax(y[k], y[k + 1]) + kVapourSlack[q];
}

// Distance within which a value counts as the saturated value at an end of
// the wet band, relative to the value or to a floor (1e-3 m3/kg, 50 kJ/kg,
// 1 kJ/(kg K)): a few roundings, so that a state made from x = 0 or x = 1
// comes back as such through another pair, and well within the tolerance of
// the inverses. The floors cover the rounding of the saturated liquid's
// enthalpy and entropy at low temperatures, where the subregion 1 equation
// sums terms of about 1e4 to a result near 0.1 (h1Sat at 7.31 C moves by
// 9e-11 kJ/kg between neighbouring temperatures, at 328.51 C by 2e-9 kJ/kg).
constexpr double kEdge = 1e-11;
constexpr double kEdgeFloor[3] = {1e-3, 50.0, 1.0};

double edgeTolerance(double k, Property q) {
  return kEdge * std::fmax(std::fabs(k), kEdgeFloor[q]);
}

// Dryness of the value X between the saturated values y1 and y2; within a
// few roundings of either it is that end exactly.
double dryness(double X, double y1, double y2, Property q) {
  if (std::fabs(X - y1) <= edgeTolerance(y1, q)) return 0.0;
  if (std::fabs(X - y2) <= edgeTolerance(y2, q)) return 1.0;
  return steam::dmin(steam::dmax((X - y1) / (y2 - y1), 0.0), 1.0);
}

// Saturation temperature, C, at reduced pressure P: where pSat gives P.
double saturationCelsius(double P) { return steam::saturationTemperature(P) * steam::Tk1 - 273.15; }

// ---------------------------------------------------------------------------
// Branches: at a fixed pressure (or temperature) the stretches of
// temperature (or pressure) over which RegTP gives one code. Within a branch
// the worksheet function of the given property is continuous and monotone;
// between two branches it jumps.

struct Branch {
  int code;
  double lo, hi;  // the interval of the variable: reduced, then in worksheet units
};

constexpr int kMaxBranches = 12;

struct Branches {
  Branch b[kMaxBranches];
  int n = 0;
  // Index of the first branch beyond the saturation line, where the wet band
  // lies between branch `wet - 1` and branch `wet`; -1 where the line has no
  // state at this pressure (or temperature).
  int wet = -1;
  // Branches in temperature: the isochore's border among their borders.
  IsochoreBorder isochore;
};

// Sorts the candidate borders, drops those outside [lo, hi] and joins the
// stretches between them that have the same code. `codeAt` gives the code
// at a point of the variable; `satBorder` is the border of the saturation
// line (NaN for none).
template <typename CodeAt>
Branches makeBranches(double lo, double hi, double* cut, int nCut, double satBorder,
                      CodeAt codeAt) {
  double x[kMaxBranches + 2];
  int n = 0;
  x[n++] = lo;
  for (int i = 0; i < nCut; ++i) {
    if (cut[i] > lo && cut[i] < hi) x[n++] = cut[i];
  }
  x[n++] = hi;
  for (int i = 1; i < n; ++i) {  // insertion sort of a handful of values
    for (int j = i; j > 0 && x[j] < x[j - 1]; --j) {
      const double tmp = x[j];
      x[j] = x[j - 1];
      x[j - 1] = tmp;
    }
  }
  Branches br;
  // The saturation line at the very start of the line: the wet band has no
  // colder side.
  if (satBorder <= lo) br.wet = 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (!(x[i + 1] > x[i])) continue;
    const int code = codeAt(0.5 * (x[i] + x[i + 1]));
    const bool atSat = x[i] == satBorder;
    if (atSat) br.wet = br.n;
    if (br.n > 0 && !atSat && br.b[br.n - 1].code == code) {
      br.b[br.n - 1].hi = x[i + 1];
    } else {
      br.b[br.n++] = {code, x[i], x[i + 1]};
    }
  }
  return br;
}

// Branches in temperature at reduced pressure P, and the saturation
// temperature (reduced; NaN where there is none). With `exact` false the
// isochore's border is its estimate, good for states more than its error
// from it (quickInside's, kMargin from every border); the search over the
// borders needs the exact one.
Branches temperatureBranches(double P, double& Ts, bool exact = true) {
  Ts = steam::saturationTemperature(P);
  IsochoreBorder iso;
  iso.known = true;
  iso.estimated = !exact;
  iso.T = exact ? steam::isochoreTemperature(P) : steam::isochoreTemperatureEstimate(P);
  double cut[6] = {steam::Th1, steam::Th2, steam::Thm1, steam::Th3, Ts, iso.T};
  // The codes at the middles of the stretches, which lie away from the
  // isochore's border.
  Branches br = makeBranches(steam::Tht, steam::Th4, cut, 6, Ts,
                             [P, &iso](double T) { return codeOnIsobar(T, P, iso); });
  br.isochore = iso;
  return br;
}

// Branches in pressure at reduced temperature T, and the saturation
// pressure (reduced; NaN where there is none).
Branches pressureBranches(double T, double& Ps) {
  Ps = steam::RegTs(T) != steam::kOutside ? steam::fPs(T) : kNaN;
  const double betaL =
      T > steam::Th2 && T <= steam::Th3 ? steam::fun2(T, steam::V_L, steam::kPressure) : kNaN;
  double cut[4] = {Ps, steam::Bt2, betaL, steam::Btm1};
  return makeBranches(steam::Btt, steam::Bt3, cut, 4, Ps,
                      [T](double P) { return steam::RegTP(T, P); });
}

// ---------------------------------------------------------------------------
// The search over the branches of one line (a pressure for (p, h) and
// (p, s), a temperature for (t, v)).

// How the search ended.
enum class Found { kInside, kJump, kBelow, kAbove, kWet, kWetJump };

struct Outcome {
  Found how;
  double u;  // the solved variable (kInside) or the border of the jump, t C or p MPa
  int code;  // the branch's code
  double x;  // dryness (kWet, kWetJump)
};

// The value of the given property along a line at u by the code's
// equation: key(code, u) rises with u. For (p, h), (p, s): u is the
// temperature, C, at the fixed reduced pressure `fixed`, the key the property
// itself. For (t, v): u is the pressure, MPa, at the fixed reduced
// temperature, the key minus the volume. The variable is taken in worksheet
// units, as the worksheet functions receive it, so that the state solved for
// is the one they evaluate.
struct Line {
  bool alongPressure;
  double fixed;
  Property q;
  double reduce(double u) const {
    return alongPressure ? steam::reducedPressure(u) : steam::reducedTemperature(u);
  }
  // The variable's zero on the absolute scale: 273.15 for C, 0 for MPa.
  double offset() const { return alongPressure ? 0.0 : 273.15; }
  double unreduce(double r) const {
    return alongPressure ? r * steam::pk1 * 1e-6 : r * steam::Tk1 - 273.15;
  }
  // The last evaluation: its code, variable and volume, which the state
  // at the solved variable takes over.
  mutable int lastCode = 0;
  mutable double lastU = kNaN, lastV = kNaN, lastKey = kNaN;
  // key(code, u), taken from the last evaluation where that was at (code, u).
  double keyAgain(int code, double u) const {
    return code == lastCode && u == lastU ? lastKey : key(code, u);
  }
  double key(int code, double u) const {
    double V;
    const double k = alongPressure ? -valueIn(fixed, reduce(u), code, kVolume, V)
                                   : valueIn(reduce(u), fixed, code, q, V);
    lastCode = code;
    lastU = u;
    lastV = V;
    lastKey = k;
    return k;
  }
  // The volume of the last evaluation where it was at (code, u), else NaN.
  double volumeAt(int code, double u) const {
    return code == lastCode && u == lastU ? lastV : kNaN;
  }
  // The ends of the branches in worksheet units, within the range.
  void toWorksheetUnits(Branches& br) const {
    const double lo = alongPressure ? lowestPressure() : kTmin;
    const double hi = alongPressure ? kPmaxMPa : kTmax;
    for (int i = 0; i < br.n; ++i) {
      br.b[i].lo = steam::dmin(steam::dmax(unreduce(br.b[i].lo), lo), hi);
      br.b[i].hi = steam::dmin(steam::dmax(unreduce(br.b[i].hi), lo), hi);
    }
  }
};

// An inverse reproduces the given value to this fraction of it, or of a
// floor near zero (1 kJ/kg, 1 kJ/(kg K); volumes are never near zero).
constexpr double kReproduce = 1e-9;
constexpr double kReproduceFloor[3] = {0.0, 1.0, 1.0};

// The Newton steps on the worksheet function end when the residual is below
// kPolish of the tolerance of the inverses and the step below kPolishUnit
// (K, or that fraction of p), or the step alone below kPolishStep of the variable (in K or
// in MPa from absolute zero, about 5e-11 K). The worksheet function is not
// smooth at that scale (its volume iteration's error wanders by about
// 1e-10 K in equivalent temperature, steam at 205.74 C and 0.184 MPa); near
// the critical point, where the heat capacity is large, the residual's test
// asks for more than the step's.
constexpr double kPolish = 1e-2;
constexpr double kPolishUnit = 1e-8;
constexpr double kPolishStep = 1e-13;

bool polished(const Line& line, double u, double K, double residual, double step) {
  const double tol = kPolish * kReproduce * std::fmax(std::fabs(K), kReproduceFloor[line.q]);
  const double scale = line.alongPressure ? steam::dabs(u) : 1.0;  // relative in p
  // Never without the value reproduced: a slope that is far off would make
  // any step look small.
  if (!(steam::dabs(residual) <= tol / kPolish)) return false;
  return (steam::dabs(residual) <= tol && steam::dabs(step) <= kPolishUnit * scale) ||
         !(steam::dabs(step) > kPolishStep * (steam::dabs(u) + line.offset()));
}

// True while a < b are more than a few roundings apart.
bool wide(double a, double b) { return b - a > 4e-16 * std::fmax(std::fabs(a), std::fabs(b)); }

// Root of key(code, u) = K on [a, b] with key(a) <= K <= key(b), by the
// Illinois variant of regula falsi to a width of about 1e-15 of u; of the two
// ends of the final bracket the one with the smaller residual.
double solveInBranch(const Line& line, int code, double a, double fa, double b, double fb,
                     double K) {
  fa -= K;
  fb -= K;
  if (fa == 0) return a;
  if (fb == 0) return b;
  int side = 0;
  for (int i = 0; i < 200; ++i) {
    if (!wide(a, b)) break;
    double x = (a * fb - b * fa) / (fb - fa);
    if (!(x > a && x < b)) x = 0.5 * (a + b);
    const double fx = line.key(code, x) - K;
    if (fx == 0) return x;
    if (!(fx == fx)) {
      // No value inside the branch: narrow towards the lower end.
      b = x;
      continue;
    }
    if (fx < 0) {
      a = x;
      fa = fx;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = x;
      fb = fx;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return steam::dabs(fa) <= steam::dabs(fb) ? a : b;
}

// Root of key(code, u) = K on [lo, hi] (klo <= K <= khi the keys at the
// ends): Newton on the code's equation from the interpolated start, to its
// exact root, then Newton steps on the worksheet function itself with the
// equation's slope, which differ from the equation by the volume
// iteration's error (smooth between the rare places where its step count
// changes). Where that does not reproduce K, the bracketed solve.
double refineInBranch(const Line& line, int code, double lo, double klo, double hi, double khi,
                      double K) {
  const int eq = steam::equationOf(code);
  double u0 = lo + (hi - lo) * ((K - klo) / (khi - klo));
  if (!(u0 >= lo && u0 <= hi)) u0 = 0.5 * (lo + hi);
  // The equation's root in reduced units, from the start u0.
  double u = line.reduce(u0);
  const double rlo = line.reduce(lo), rhi = line.reduce(hi);
  bool ok;
  double slope = kNaN;  // d(key)/du in reduced units
  if (!line.alongPressure) {
    const double P = line.fixed;
    const int ic = selector(line.q);
    const double scale = (line.q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
    const double Y = K / scale;
    if (eq == steam::kByFun1) {
      ok = steam::temperature1(P, Y, ic, rlo, rhi, u, slope);
    } else {
      double V = steam::VgIn(u, P, code);
      ok = steam::stateAtPressure(eq, P, Y, ic, rlo, rhi, u, V, slope);
    }
    slope *= scale;
  } else {
    const double T = line.fixed;
    const double V = -K / steam::vk1;
    if (eq == steam::kByFun1) {
      ok = steam::pressure1(T, V, rlo, rhi, u);
      const double h = 1e-7 * u;
      slope = -(steam::fun1(T, u + h, steam::kVolume) - steam::fun1(T, u, steam::kVolume)) / h *
              steam::vk1;
    } else {
      u = steam::evaluate(eq, T, V, steam::kPressure);
      ok = u >= rlo && u <= rhi;
      slope = -steam::vk1 / steam::pressureSlope(eq, T, V);
    }
  }
  // Back in worksheet units, with the slope per worksheet unit.
  slope /= line.alongPressure ? steam::pk1 * 1e-6 : steam::Tk1;
  u = steam::dmin(steam::dmax(line.unreduce(u), lo), hi);
  if (ok && slope != 0 && std::isfinite(slope)) {
    for (int i = 0; i < 4; ++i) {
      const double r = line.key(code, u) - K;
      const double step = r / slope;
      if (polished(line, u, K, r, step)) return u;
      const double next = u - step;
      if (!(next >= lo && next <= hi)) break;
      u = next;
    }
  }
  return solveInBranch(line, code, lo, klo, hi, khi, K);
}

// The search for K over the branches i0 to i1 - 1 of a line, in order.
// kBelow: K lies below the first of them; kAbove: above the last; kJump: K
// lies between two of them (the warmer one's start is returned).
Outcome search(const Line& line, const Branches& br, int i0, int i1, double K) {
  if (i0 == i1) return {Found::kBelow, kNaN, 0, 0};  // no branch on this side
  for (int i = i0; i < i1; ++i) {
    const Branch& b = br.b[i];
    const double khi = line.key(b.code, b.hi);
    if (K > khi) continue;
    const double klo = line.key(b.code, b.lo);
    if (K >= klo) {
      const double u = refineInBranch(line, b.code, b.lo, klo, b.hi, khi, K);
      // The worksheet functions' own volume iteration jumps where its secant
      // ends early (by up to a few 1e-6 of the volume just below the
      // 430 kg/m3 isochore); a value that falls into such a jump is not
      // reproduced either, and is reported as a jump.
      const double tol = kReproduce * std::fmax(std::fabs(K), kReproduceFloor[line.q]);
      const bool reproduced = std::fabs(line.keyAgain(b.code, u) - K) <= tol;
      return {reproduced ? Found::kInside : Found::kJump, u, b.code, 0};
    }
    return {i == i0 ? Found::kBelow : Found::kJump, b.lo, b.code, 0};
  }
  const Branch& last = br.b[i1 - 1];
  return {Found::kAbove, last.hi, last.code, 0};
}

// Distance from the borders of a branch, K, beyond which a root of its
// equation is taken as the state without the values at the borders: the
// seams' gaps and overlaps are narrower (at most about 0.02 K, at 340 C and
// 100 MPa), and so is the difference between the saturated states and the
// one-phase states beside them (a few mK).
constexpr double kMargin = 0.2;

// The state of a one-phase side of a line of constant pressure (branches i0
// to i1 - 1) with the value K, found without the worksheet functions' values
// at the branches' borders: Newton on the equation of a branch over the whole
// side, accepted where its root lies inside that branch, more than kMargin
// from its borders; a root inside another branch tries that branch's
// equation. False where that does not settle the state (near a border, or
// no convergence): the search over the borders decides then.
//
// The equation's Newton iteration ends at a relative step below kNear, its
// root then within about the square of that (1e-10 of T): the Newton steps
// on the worksheet function that follow (whose own volume iteration puts it
// up to about 1e-7 of the volume off the equation) take it from there with
// as few values of that function as from the exact root (a step and its
// check, as a rule).
constexpr double kNear = 1e-5;

bool quickInside(const Line& line, const Branches& br, int i0, int i1, double K, double t0,
                 Outcome& out, double v0 = kNaN) {
  if (i0 >= i1 || line.alongPressure) return false;
  const double P = line.fixed;
  const int ic = selector(line.q);
  const double scale = (line.q == kEnthalpy ? steam::pvk1 : steam::pvTk1) * 0.001;
  const double Y = K / scale;
  const double lo = steam::reducedTemperature(br.b[i0].lo);
  const double hi = steam::reducedTemperature(br.b[i1 - 1].hi);
  // The compressed liquid below 340 C has its values at the border at the
  // cost of one evaluation: above them the state is not in that branch.
  int c = i0;
  if (br.b[c].code == steam::kCompressedLiquid && c + 1 < i1 &&
      K > line.keyAgain(steam::kCompressedLiquid, br.b[c].hi)) {
    ++c;
  }
  // The branch of the estimated temperature t0 (C), taken into the side.
  t0 = steam::dmin(steam::dmax(t0, br.b[i0].lo), br.b[i1 - 1].hi);
  for (int i = c; i < i1 && t0 == t0; ++i) {
    if (t0 >= br.b[i].lo && t0 <= br.b[i].hi) c = i;
  }
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Branch& b = br.b[c];
    const int eq = steam::equationOf(b.code);
    const double start = t0 >= b.lo && t0 <= b.hi ? t0 : 0.5 * (b.lo + b.hi);
    double T = steam::reducedTemperature(start);
    double slope = kNaN;
    bool ok;
    if (eq == steam::kByFun1) {
      ok = steam::temperature1(P, Y, ic, lo, hi, T, slope);
    } else {
      // The explicit steam volume starts the steam codes; the dense ones
      // start from the given volume at t0, or else from the worksheet's own
      // volume, on the right root.
      double V = b.code == steam::kSteam || b.code == steam::kHighTemperatureSteam
                     ? steam::VPPA(P, T)
                 : start == t0 && v0 > 0 ? v0
                                         : steam::VgIn(T, P, b.code);
      ok = steam::stateAtPressure(eq, P, Y, ic, lo, hi, T, V, slope, kNear);
    }
    if (!ok) {
      // No root of this equation on the side: the next branch's.
      if (++c >= i1) return false;
      continue;
    }
    const double t = T * steam::Tk1 - 273.15;
    int in = -1;
    for (int i = i0; i < i1; ++i) {
      if (t > br.b[i].lo + kMargin && t < br.b[i].hi - kMargin) in = i;
    }
    if (in < 0) return false;  // near a border
    if (in != c) {
      c = in;
      continue;
    }
    // The worksheet function from the equation's root, with its slope.
    double u = t;
    const double du = slope * scale / steam::Tk1;  // d(key)/dt per K
    for (int i = 0; i < 4 && du > 0; ++i) {
      const double r = line.key(b.code, u) - K;
      const double step = r / du;
      if (polished(line, u, K, r, step)) {
        out = {Found::kInside, u, b.code, 0};
        return true;
      }
      u -= step;
    }
    return false;
  }
  return false;
}

// Starts for the states above the end of the saturation line from (p, h)
// and (p, s): the worksheet functions' v, h and s on a grid of 10 K from 340
// to 800 C and 2 MPa from 22 to 100 MPa, formed on first use outside the
// calling call's budget (about 30,000 evaluations, once). Along each isobar
// h and s rise with the temperature (but for the seams' small jumps); the
// start is interpolated linearly in the value on the two isobars around p
// and then in p, the volume with the same weights. It only starts the Newton
// iteration, which ends on the equation's root from any start in the branch
// (to a few roundings): a poor start costs steps, not accuracy.
constexpr int kGridT = 47;  // 340 + 10 i C
constexpr int kGridP = 40;  // 22 + 2 j MPa

struct Start {
  double t;  // C
  double V;  // reduced volume
};

Start supercriticalStart(double p, double X, Property q) {
  struct Grid {
    double y[3][kGridP][kGridT];  // reduced volume, h kJ/kg, s kJ/(kg K)
    bool complete;                // every value a number
  };
  static const Grid grid = [] {
    const steam::UnlimitedEvaluations unlimited;
    Grid g{};
    g.complete = true;
    for (int j = 0; j < kGridP; ++j) {
      for (int i = 0; i < kGridT; ++i) {
        const double T = steam::reducedTemperature(340.0 + 10.0 * i);
        const double P = steam::reducedPressure(22.0 + 2.0 * j);
        const int code = steam::RegTP(T, P);
        const double V = volumeIn(T, P, code);
        const Values w = valuesAt(T, P, code, V);
        g.y[kVolume][j][i] = V;
        g.y[kEnthalpy][j][i] = w.h;
        g.y[kEntropy][j][i] = w.s;
        g.complete = g.complete && std::isfinite(V) && std::isfinite(w.h) && std::isfinite(w.s);
      }
    }
    return g;
  }();
  if (!grid.complete || q == kVolume || !(p >= 22.0 && p <= 100.0)) return {kNaN, kNaN};
  const int j = std::min(static_cast<int>((p - 22.0) / 2.0), kGridP - 2);
  const double wp = (p - (22.0 + 2.0 * j)) / 2.0;
  Start r{0.0, 0.0};
  for (int jj = j; jj <= j + 1; ++jj) {
    const double* y = grid.y[q][jj];
    int i = 0;
    while (i + 2 < kGridT && y[i + 1] <= X) ++i;
    const double f = steam::dmin(steam::dmax((X - y[i]) / (y[i + 1] - y[i]), 0.0), 1.0);
    const double* V = grid.y[kVolume][jj];
    const double w = jj == j ? 1.0 - wp : wp;
    r.t += w * (340.0 + 10.0 * (i + f));
    r.V += w * (V[i] + f * (V[i + 1] - V[i]));
  }
  return r;
}

// The wet band of a line in key order: from kA (dryness xA) to kB, with the
// tolerances of its ends.
struct Band {
  double kA, kB;
  double xA;
  double tolA, tolB;
  // Estimated temperatures, C, of the state on the liquid and on the steam
  // side (starts of the Newton iterations; NaN for none).
  double liquidEstimate = kNaN, steamEstimate = kNaN;
  // A reduced volume at steamEstimate that starts the dense codes there
  // (NaN for none: the worksheet's volume there starts them).
  double steamVolume = kNaN;
};

// The branches of a line of constant pressure with the isochore's exact
// border, for the search over the borders (in place; nothing to do where
// they have it already).
void withExactIsochore(const Line& line, Branches& br) {
  if (!br.isochore.estimated) return;
  double Ts;
  br = temperatureBranches(line.fixed, Ts, true);
  line.toWorksheetUnits(br);
}

// Where K lies on a line with its wet band (used only where br.wet >= 0):
// the band first, then the branches on the side of K. The quick solves take
// the branches as they are; a search over the borders first gives them the
// isochore's exact border.
Outcome locate(const Line& line, Branches& br, const Band& band, double K) {
  Outcome quick;
  if (br.wet < 0) {
    if (quickInside(line, br, 0, br.n, K, band.steamEstimate, quick, band.steamVolume)) {
      return quick;
    }
    withExactIsochore(line, br);
    return search(line, br, 0, br.n, K);
  }
  if (band.kB > band.kA && K >= band.kA - band.tolA && K <= band.kB + band.tolB) {
    return {Found::kWet, kNaN, 0, kNaN};
  }
  if (!(K >= band.kA - band.tolA)) {
    if (std::isfinite(band.kA) && quickInside(line, br, 0, br.wet, K, band.liquidEstimate, quick)) {
      return quick;
    }
    withExactIsochore(line, br);
    const Outcome o = search(line, br, 0, br.wet, K);
    if (o.how != Found::kAbove) return o;
    // Between the end of the colder side and the saturated state at the
    // start of the band.
    if (std::isfinite(band.kA)) return {Found::kWetJump, kNaN, 0, band.xA};
  }
  if (K > band.kB + band.tolB &&
      quickInside(line, br, br.wet, br.n, K, band.steamEstimate, quick)) {
    return quick;
  }
  withExactIsochore(line, br);
  const Outcome o = search(line, br, br.wet, br.n, K);
  if (o.how == Found::kBelow) return {Found::kJump, o.u, o.code, 0};
  return o;
}

// The variable `u` (t C, or p MPa) moved by single doubles, at most a few,
// until RegTP gives `code` there: the state that the worksheet functions
// evaluate must lie in the branch that was solved on (at the border of a
// branch the conversions of units can place it a rounding outside). `toward`
// is a point inside the branch; `iso` the isochore's border on a line of
// constant pressure where the caller has it.
double inBranch(double u, bool alongPressure, double fixed, int code, double toward,
                const IsochoreBorder& iso = {}) {
  auto regionAt = [&](double w) {
    return alongPressure ? steam::RegTP(fixed, steam::reducedPressure(w))
                         : codeOnIsobar(steam::reducedTemperature(w), fixed, iso);
  };
  double w = u;
  for (int i = 0; i < 64 && regionAt(w) != code; ++i) w = std::nextafter(w, toward);
  // The ends of the range: the conversion of Tht, Th4, Btt or Bt3 can fall a
  // rounding outside the worksheet limits.
  return alongPressure ? steam::dmin(steam::dmax(w, lowestPressure()), kPmaxMPa)
                       : steam::dmin(steam::dmax(w, kTmin), kTmax);
}

// Why a value lies outside a line, for the messages.
std::string propertyName(Property q) {
  return q == kVolume ? "volume" : q == kEnthalpy ? "enthalpy" : "entropy";
}
std::string unitOf(Property q) {
  return q == kVolume ? " m3/kg" : q == kEnthalpy ? " kJ/kg" : " kJ/(kg K)";
}
std::string symbolOf(Property q) { return q == kVolume ? "v" : q == kEnthalpy ? "h" : "s"; }

// Result of the search at a pressure for (p, h) and (p, s), without
// throwing: the state, or why there is none (kBelow, kAbove with the value
// at the end of the line). A one-phase state leaves the given property NaN
// (the caller puts the given value there); a wet state has all of them.
struct AtPressure {
  Found how;
  State state;
  double end;  // the value at 0.01 C (kBelow) or 800 C (kAbove)
};

// A reduced pressure above the saturation pressure at 340 C (fPs(Th1) =
// 0.66039246, 14.6079 MPa).
constexpr double kAboveSaturationAt340 = 0.6604;

AtPressure atPressure(double p, double X, Property q) {
  const double P = steam::reducedPressure(p);
  const Line line{false, P, q};
  if (P > kAboveSaturationAt340 && P <= steam::Bt3) {
    // The saturation temperature lies above 340 C (or there is none): the
    // first branch is the compressed liquid from 0.01 to 340 C, as the full
    // set of branches below would have it, and a value up to the one at
    // 340 C is a state of that branch. The other borders (the saturation
    // temperature, the 430 kg/m3 isochore) cost more than the state itself
    // and are not needed for it.
    Branches liquid;
    liquid.b[0] = {steam::kCompressedLiquid, steam::Tht, steam::Th1};
    liquid.n = 1;
    line.toWorksheetUnits(liquid);
    const Branch& b = liquid.b[0];
    if (X <= line.key(steam::kCompressedLiquid, b.hi)) {
      const Outcome o = search(line, liquid, 0, 1, X);
      if (o.how == Found::kInside || o.how == Found::kJump) {
        const double t = inBranch(o.u, false, P, o.code, 0.5 * (b.lo + b.hi));
        return {o.how, stateTP(t, p, o.code, line.volumeAt(o.code, t), q), kNaN};
      }
      return {o.how, StateAccess::blank(), line.key(o.code, o.u)};
    }
  }
  double Ts;
  // The isochore's estimated border: the quick solves need no more (a
  // search over the borders makes it exact first).
  Branches br = temperatureBranches(P, Ts, false);
  line.toWorksheetUnits(br);
  Band band{kNaN, kNaN, 0.0, 0.0, 0.0};
  double tsat = kNaN;
  // The compressed liquid below 340 C at pressures whose saturation lies
  // above 340 C (or nowhere): its values cost one evaluation each, and a
  // value up to the one at 340 C is a state of that branch, before any
  // saturated state is needed.
  const bool liquidBelow340 = br.n > 1 && br.b[0].code == steam::kCompressedLiquid && br.wet != 1;
  Outcome o = liquidBelow340 && X <= line.keyAgain(steam::kCompressedLiquid, br.b[0].hi)
                  ? search(line, br, 0, 1, X)
                  : Outcome{Found::kAbove, 0, 0, 0};
  // The saturated states at tsat, their volumes iterated once for the band
  // and the wet state.
  std::optional<props::SaturationPoint> at;
  if (o.how == Found::kAbove && br.wet >= 0) {
    tsat = Ts * steam::Tk1 - 273.15;
    at.emplace(tsat);
    const double bound = vapourBound(tsat, q);
    if (X > bound) {
      // Above the saturated vapour's value: a state of the steam side, and
      // neither saturated value is needed (the bound starts the steam's
      // Newton iteration in their stead).
      band.kA = band.kB = bound;
      band.tolA = band.tolB = 0.0;
    } else if (Ts <= steam::Th1) {
      // Up to 340 C the liquid's value costs one evaluation and the vapour's
      // a volume iteration: the liquid's first, and a value below it needs
      // not the vapour's.
      band.kA = saturatedValue(*at, q, false);
      band.tolA = edgeTolerance(band.kA, q);
      band.kB = X < band.kA - band.tolA ? band.kA : saturatedValue(*at, q, true);
      band.tolB = edgeTolerance(band.kB, q);
    } else {
      // Above, where the liquid's volume is iterated too, the vapour's
      // first.
      band.kB = saturatedValue(*at, q, true);
      band.tolB = edgeTolerance(band.kB, q);
      band.kA = X > band.kB + band.tolB ? band.kB : saturatedValue(*at, q, false);
      band.tolA = edgeTolerance(band.kA, q);
    }
    // Starts: heat capacities of about 4.2 kJ/(kg K) for the liquid and
    // 2.1 kJ/(kg K) for the steam from the saturated vapour on.
    const double T0 = 273.15;
    if (q == kEnthalpy) {
      band.liquidEstimate = X / 4.2;
      band.steamEstimate = tsat + (X - band.kB) / 2.1;
    } else {
      band.liquidEstimate = T0 * std::exp(X / 4.2) - T0;
      band.steamEstimate = (tsat + T0) * std::exp((X - band.kB) / 2.1) - T0;
    }
  }
  if (br.wet < 0 && br.b[0].code == steam::kCompressedLiquid) {
    // Without a saturation line (above its end): the start from the value at
    // 340 C and a rough slope up to 800 C (about 4.5 kJ/(kg K) in h and
    // 0.0063 kJ/(kg K) per K in s at these pressures).
    const double at340 = line.keyAgain(steam::kCompressedLiquid, br.b[0].hi);
    band.steamEstimate = br.b[0].hi + (X - at340) / (q == kEnthalpy ? 4.5 : 0.0063);
    if (X > at340) {
      const Start start = supercriticalStart(p, X, q);
      if (start.t == start.t) {
        band.steamEstimate = start.t;
        band.steamVolume = start.V;
      }
    }
  }
  if (o.how == Found::kAbove) o = locate(line, br, band, X);
  switch (o.how) {
    case Found::kInside:
    case Found::kJump: {
      const Branch* b = nullptr;
      for (int i = 0; i < br.n; ++i) {
        if (br.b[i].code == o.code && o.u >= br.b[i].lo && o.u <= br.b[i].hi) b = &br.b[i];
      }
      const double mid = b ? 0.5 * (b->lo + b->hi) : o.u;
      const double t = inBranch(o.u, false, P, o.code, mid, br.isochore);
      State st = stateTP(t, p, o.code, line.volumeAt(o.code, t), q, br.isochore);
      return {o.how, st, kNaN};
    }
    case Found::kWet:
    case Found::kWetJump: {
      const Saturated sat = at ? saturatedAt(*at, tsat) : saturatedAt(tsat);
      const double y1 = sat.liquid.get(q), y2 = sat.vapour.get(q);
      const double x = o.how == Found::kWet ? dryness(X, y1, y2, q) : o.x;
      return {o.how, wetState(sat, p, x), kNaN};
    }
    default:
      // The value at the end of the line: of the branch there, or of the
      // saturated liquid where the line starts on the saturation line.
      return {o.how, StateAccess::blank(),
              o.code == steam::kOutside ? band.kA : line.key(o.code, o.u)};
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The public constructors.

namespace {

// Evaluations allowed to one state: far above what a state needs, so that it
// bounds only an iteration that would not end.
constexpr std::uint64_t kStateBudget = 10 * steam::kEvaluationBudget;
constexpr std::uint64_t kMollierBudget = 400 * steam::kEvaluationBudget;

template <typename What>
void checkBudget(const steam::EvaluationBudget& budget, const What& what) {
  if (budget.spent()) {
    fail(0, "no state of water " + what() + ": the iterations did not end within their budget");
  }
}

State withGiven(State st, Property q, double X) {
  const State& c = st;
  double v = c.v(), h = c.h(), s = c.s();
  if (q == kVolume) v = X;
  if (q == kEnthalpy) h = X;
  if (q == kEntropy) s = X;
  return StateAccess::make(c.t(), c.p(), v, h, s, c.x(), c.phase());
}

State fromPressureAnd(double p, double X, Property q) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for " + symbolOf(q) + " = " + given(X) + unitOf(q) +
           " at p = " + given(p) + " MPa";
  };
  checkPressure(p, what);
  if (!std::isfinite(X))
    fail(0, "no state of water " + what() + ": " + symbolOf(q) + " is not a finite number");
  const steam::EvaluationBudget budget(kStateBudget);
  const AtPressure r = atPressure(p, X, q);
  checkBudget(budget, what);
  if (r.how == Found::kBelow) {
    fail(0, "no state of water " + what() + ": below the " + propertyName(q) + " at 0.01 °C (" +
                number(r.end) + unitOf(q) + ")");
  }
  if (r.how == Found::kAbove) {
    fail(0, "no state of water " + what() + ": above the " + propertyName(q) + " at 800 °C (" +
                number(r.end) + unitOf(q) + ")");
  }
  if (r.how == Found::kJump || r.how == Found::kWetJump) {
    fail(0, "no state of water " + what() + ": the states of this pressure jump over that " +
                propertyName(q) + " at t = " + number(r.state.t()) + " °C");
  }
  return withGiven(r.state, q, X);
}

}  // namespace

State State::from_tp(double t, double p) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "at t = " + given(t) + " °C, p = " + given(p) + " MPa";
  };
  checkTemperature(t, what);
  checkPressure(p, what);
  const steam::EvaluationBudget budget(kStateBudget);
  const State st = stateTP(t, p);
  checkBudget(budget, what);
  return st;
}

State State::from_ph(double p, double h) { return fromPressureAnd(p, h, kEnthalpy); }

State State::from_ps(double p, double s) { return fromPressureAnd(p, s, kEntropy); }

State State::from_tv(double t, double v) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for v = " + given(v) + " m3/kg at t = " + given(t) + " °C";
  };
  checkTemperature(t, what);
  if (!(v > 0) || !std::isfinite(v))
    fail(0, "no state of water " + what() + ": v must be a positive finite number");
  const steam::EvaluationBudget budget(kStateBudget);
  const double T = steam::reducedTemperature(t);
  double Ps;
  Branches br = pressureBranches(T, Ps);
  const Line line{true, T, kVolume};
  line.toWorksheetUnits(br);
  Band band{kNaN, kNaN, 1.0, 0.0, 0.0};
  Saturated sat{};
  if (br.wet >= 0) {
    sat = saturatedAt(t);
    band.kA = -sat.vapour.v;
    band.kB = -sat.liquid.v;
    band.tolA = edgeTolerance(band.kA, kVolume);
    band.tolB = edgeTolerance(band.kB, kVolume);
  }
  const Outcome o = locate(line, br, band, -v);
  State st = StateAccess::blank();
  switch (o.how) {
    case Found::kJump:
      fail(0, "no state of water " + what() +
                  ": the states of this temperature jump over that volume at p = " + number(o.u) +
                  " MPa");
    case Found::kWetJump:
      fail(0, "no state of water " + what() +
                  ": the states of this temperature jump over that volume at the saturation "
                  "pressure " +
                  number(sat.p) + " MPa");
    case Found::kInside: {
      double mid = o.u;
      for (int i = 0; i < br.n; ++i) {
        if (br.b[i].code == o.code && o.u >= br.b[i].lo && o.u <= br.b[i].hi) {
          mid = 0.5 * (br.b[i].lo + br.b[i].hi);
        }
      }
      const double p = inBranch(o.u, true, T, o.code, mid);
      st = stateTP(t, p, o.code, line.volumeAt(o.code, p));
      break;
    }
    case Found::kWet: {
      st = wetState(sat, sat.p, dryness(v, sat.liquid.v, sat.vapour.v, kVolume));
      break;
    }
    case Found::kBelow:
      fail(0, "no state of water " + what() + ": above the volume at " + number(lowestPressure()) +
                  " MPa (" + number(-line.key(o.code, o.u)) + " m3/kg)");
    default:
      fail(0, "no state of water " + what() + ": below the volume at 100 MPa (" +
                  number(-line.key(o.code, o.u)) + " m3/kg)");
  }
  checkBudget(budget, what);
  return withGiven(st, kVolume, v);
}

State State::from_tx(double t, double x) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for x = " + given(x) + " at t = " + given(t) + " °C";
  };
  const double T = steam::reducedTemperature(t);
  if (!(t >= kTmin) || steam::RegTs(T) == steam::kOutside || !steam::twoPhases(T)) {
    fail(host::kTemperatureSat, "no wet state of water " + what() +
                                    ": t lies outside the two-phase region, 0.01 to " +
                                    given(kTwoPhaseEndTemperature) + " °C");
  }
  if (!(x >= 0 && x <= 1)) fail(0, "no wet state of water " + what() + ": x lies outside 0 to 1");
  const steam::EvaluationBudget budget(kStateBudget);
  const Saturated sat = saturatedAt(t);
  checkBudget(budget, what);
  return wetState(sat, sat.p, x);
}

State State::from_px(double p, double x) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for x = " + given(x) + " at p = " + given(p) + " MPa";
  };
  const double P = steam::reducedPressure(p);
  // Wet states up to the end of the two-phase region: above it the
  // saturated liquid and vapour are one state.
  const double Ts = steam::saturationTemperature(P);
  if (!(Ts == Ts) || !steam::twoPhases(Ts)) {
    fail(host::kPressureSat, "no wet state of water " + what() +
                                 ": p lies outside the two-phase region, " +
                                 number(steam::fPs(steam::Tht) * steam::pk1 * 1e-6) + " to " +
                                 given(kTwoPhaseEndPressure) + " MPa");
  }
  if (!(x >= 0 && x <= 1)) fail(0, "no wet state of water " + what() + ": x lies outside 0 to 1");
  const steam::EvaluationBudget budget(kStateBudget);
  const Saturated sat = saturatedAt(saturationCelsius(P));
  checkBudget(budget, what);
  return wetState(sat, p, x);
}

namespace {

// The seams of fixed temperature, C, at which the (p, h) states of one
// enthalpy overlap in entropy or jump over it: there an (h, s) pair can
// have a state on either side, at pressures a little apart (by 0.008 MPa
// at 550 C and 78.7 MPa), and pressures between them whose states of the
// enthalpy lie in the seam's gap mislead the search in the pressure.
constexpr double kFixedSeams[] = {340.0, 550.0};
constexpr double kSeamWidth = 0.05;  // K beside a seam within which a state is tested
constexpr double kSeamReach[] = {1e-4, 1e-3, 1e-2};  // in ln p, for the anchors of the sides

// The (h, s) state on one side of a fixed seam near the pressure exp(w0):
// on its colder side (cold true) among the (p, h) states of h below the
// seam, else among those above it. Each side's states form a stretch of
// pressure beside the pressure where they cross the seam, along which the
// entropy changes monotonically: the state where s lies within its values
// at the stretch's end at the crossing and at an anchor a little beyond.
std::optional<State> onSideOfSeam(double h, double s, double tolS, double seam, double w0,
                                  bool cold) {
  auto sideAt = [h, seam, cold](double w, AtPressure& r) {
    r = atPressure(std::exp(w), h, kEnthalpy);
    return r.how == Found::kInside && (r.state.t() <= seam) == cold;
  };
  // An anchor on the side and a pressure off it, on either side of w0.
  AtPressure anchor{Found::kBelow, StateAccess::blank(), kNaN}, probe = anchor;
  double wa = kNaN, woff = kNaN;
  for (const double d : kSeamReach) {
    for (const double sign : {1.0, -1.0}) {
      const double w = w0 + sign * d;
      if (sideAt(w, probe)) {
        if (!(wa == wa)) wa = w, anchor = probe;
      } else if (!(woff == woff) && probe.how == Found::kInside) {
        woff = w;
      }
    }
  }
  if (!(wa == wa)) return std::nullopt;
  if (!(woff == woff)) woff = w0;
  // The end of the stretch toward the crossing, to the last bits.
  double in = wa, out = woff;
  AtPressure end = anchor;
  for (int i = 0; i < 200 && steam::dabs(out - in) > 4e-16 * steam::dabs(w0); ++i) {
    const double mid = 0.5 * (in + out);
    AtPressure m = anchor;
    if (sideAt(mid, m)) {
      in = mid;
      end = m;
    } else {
      out = mid;
    }
  }
  const double fEnd = end.state.s() - s;
  if (steam::dabs(fEnd) <= tolS) return end.state;
  // The anchor moved out from the crossing until s lies between.
  double fAnchor = anchor.state.s() - s;
  for (int i = 0; i < 12 && fEnd * fAnchor > 0; ++i) {
    const double w = wa + (wa - in);
    AtPressure m = anchor;
    if (!sideAt(w, m)) break;
    wa = w;
    anchor = m;
    fAnchor = anchor.state.s() - s;
  }
  if (steam::dabs(fAnchor) <= tolS) return anchor.state;
  if (!(fEnd * fAnchor < 0)) return std::nullopt;
  double a = in, fa = fEnd, b = wa;
  AtPressure best = steam::dabs(fEnd) < steam::dabs(fAnchor) ? end : anchor;
  double fBest = best.state.s() - s;
  for (int i = 0; i < 200 && steam::dabs(b - a) > 4e-16 * steam::dabs(w0); ++i) {
    const double mid = 0.5 * (a + b);
    AtPressure m = anchor;
    if (!sideAt(mid, m)) break;
    const double fm = m.state.s() - s;
    if (steam::dabs(fm) < steam::dabs(fBest)) best = m, fBest = fm;
    if (steam::dabs(fm) <= kPolish * tolS) break;
    if ((fm < 0) == (fa < 0)) {
      a = mid;
      fa = fm;
    } else {
      b = mid;
    }
  }
  if (steam::dabs(fBest) <= tolS) return best.state;
  return std::nullopt;
}

// The (h, s) state where the search in the pressure ended beside a fixed
// seam: the state on the seam's colder side where there is one (also when
// `found` is a state on its warmer side), else the one on its warmer side,
// else none.
std::optional<State> besideSeam(const State& found, bool reproduced, double h, double s,
                                double tolS) {
  for (const double seam : kFixedSeams) {
    if (!(steam::dabs(found.t() - seam) <= kSeamWidth)) continue;
    if (reproduced && found.t() <= seam) return found;
    const double w0 = std::log(found.p());
    if (const std::optional<State> st = onSideOfSeam(h, s, tolS, seam, w0, true)) return st;
    if (reproduced) return found;
    if (const std::optional<State> st = onSideOfSeam(h, s, tolS, seam, w0, false)) return st;
    return std::nullopt;
  }
  if (reproduced) return found;
  return std::nullopt;
}

}  // namespace

State State::from_hs(double h, double s) {
  const host::FloatingPointGuard guard;
  const auto what = [&] {
    return std::string() + "for h = " + given(h) + " kJ/kg, s = " + given(s) + " kJ/(kg K)";
  };
  if (!std::isfinite(h) || !std::isfinite(s)) {
    fail(0, "no state of water " + what() + ": h and s must be finite numbers");
  }
  const steam::EvaluationBudget budget(kMollierBudget);
  // At a fixed enthalpy the entropy falls with the pressure, ds/dp = -v/T,
  // and the states that have that enthalpy lie at the pressures from the
  // lowest up to the one where the enthalpy leaves the range of temperature.
  // Newton in ln p on that slope, kept in a bracket that a state beyond the
  // range (too high a pressure) or a residual of either sign narrows.
  double pmin = lowestPressure();
  AtPressure lo = atPressure(pmin, h, kEnthalpy);
  if (lo.how == Found::kBelow) {
    // The engine's lowest pressure lies a little below the saturation
    // pressure at 0.01 C, so it has only steam; liquid and wet states begin
    // at that saturation pressure.
    pmin = steam::fPs(steam::Tht) * steam::pk1 * 1e-6;
    while (steam::reducedPressure(pmin) < steam::fPs(steam::Tht)) pmin = std::nextafter(pmin, 1.0);
    lo = atPressure(pmin, h, kEnthalpy);
  }
  double wlo = std::log(pmin), whi = std::log(kPmaxMPa);
  if (lo.how == Found::kBelow || lo.how == Found::kAbove) {
    fail(0, "no state of water " + what() + ": h lies outside the enthalpies from 0.01 to 800 °C " +
                "at every pressure");
  }
  double flo = lo.state.s() - s;
  const double tolS = kReproduce * std::fmax(std::fabs(s), kReproduceFloor[kEntropy]);
  if (flo < 0 && -flo <= tolS) return withGiven(withGiven(lo.state, kEnthalpy, h), kEntropy, s);
  if (flo < 0) {
    fail(0, "no state of water " + what() + ": above the entropy at " + number(pmin) +
                " MPa and that enthalpy (" + number(lo.state.s()) + " kJ/(kg K))");
  }
  AtPressure best = lo;
  double fbest = flo;
  Found edge = Found::kInside;  // why the last state beyond the range failed
  double fhi = kNaN;
  // Start: the entropy of an ideal gas falls by R ln(p2/p1), R = 0.4615
  // kJ/(kg K); for the denser states Newton and the bracket take it on.
  double w = wlo + flo / 0.4615;
  if (!(w > wlo && w < whi)) w = 0.5 * (wlo + whi);
  for (int i = 0; i < 200; ++i) {
    const AtPressure r = atPressure(std::exp(w), h, kEnthalpy);
    if (r.how == Found::kBelow || r.how == Found::kAbove) {
      edge = r.how;
      whi = w;
    } else {
      const double f = r.state.s() - s;
      // A pressure whose states jump over h has no state of h: it narrows
      // the bracket but is no candidate.
      const bool ofH = r.how != Found::kJump && r.how != Found::kWetJump;
      if (ofH && steam::dabs(f) < steam::dabs(fbest)) best = r, fbest = f;
      if (f == 0) break;
      if (f > 0) {
        wlo = w;
        flo = f;
      } else {
        whi = w;
        fhi = f;
      }
      // Newton in ln p: ds/d(ln p) = -1000 v p / T, kJ/(kg K) with v in
      // m3/kg, p in MPa, T in K.
      const double slope = -1000.0 * r.state.v() * r.state.p() / (r.state.t() + 273.15);
      // Done on a residual well within the tolerance (the entropy along the
      // line is not smoother than about 1e-13 of it) with a step of p below
      // 1e-10 of it, or on a step of a few roundings. The step's test
      // matters for the liquid and the wet states near it, whose entropy at
      // a fixed enthalpy changes little with the pressure (by v/T): there a
      // small residual alone leaves p, and the saturation temperature of a
      // wet state, a few 1e-6 off.
      const double next = w - f / slope;
      if (steam::dabs(f) <= kPolish * tolS && steam::dabs(next - w) <= 1e-10) break;
      if (!(steam::dabs(next - w) > 4e-16 * steam::dabs(w))) break;
      if (next > wlo && next < whi && std::isfinite(next)) {
        w = next;
        continue;
      }
    }
    if (!(whi - wlo > 1e-15 * std::fmax(std::fabs(wlo), std::fabs(whi)))) break;
    w = 0.5 * (wlo + whi);
  }
  checkBudget(budget, what);
  if (!(fhi == fhi) && fbest > 0 && !(steam::dabs(fbest) <= tolS)) {
    // No state at the top of the bracket with a lower entropy.
    if (edge == Found::kInside) {
      fail(0, "no state of water " + what() + ": below the entropy at 100 MPa and that enthalpy (" +
                  number(best.state.s()) + " kJ/(kg K))");
    }
    fail(0, "no state of water " + what() + ": below the entropy at " +
                (edge == Found::kAbove ? std::string("800") : std::string("0.01")) +
                " °C and that enthalpy");
  }
  const bool reproduced =
      best.how != Found::kJump && best.how != Found::kWetJump && steam::dabs(fbest) <= tolS;
  const std::optional<State> found = besideSeam(best.state, reproduced, h, s, tolS);
  checkBudget(budget, what);
  if (!found) {
    fail(0, "no state of water " + what() +
                ": the states of this enthalpy jump over that "
                "entropy at p = " +
                number(best.state.p()) + " MPa");
  }
  const State& b = *found;
  return StateAccess::make(b.t(), b.p(), b.v(), h, s, b.x(), b.phase());
}

}  // namespace steamcalc::water
