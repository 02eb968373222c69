#include "states/starts.h"

#include <algorithm>
#include <cmath>

#include "properties/tv.h"
#include "states/saturated.h"
#include "steam/constants.h"
#include "steam/evaluations.h"
#include "steam/region.h"
#include "steam/saturation_line.h"

namespace states {

namespace {

// The stretch y[lo], y[lo + 1] of the rising values y[first] to y[last]
// that holds X, and the fraction f of X along it: false where X lies outside
// them (a NaN among them counts as above every value).
bool stretchOf(const double* y, int first, int last, double X, int& lo, double& f) {
  if (last - first < 1 || !(X >= y[first]) || X > y[last]) return false;
  lo = first;
  int hi = last;  // y[lo] <= X, and y[hi] > X or NaN
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    (y[mid] <= X ? lo : hi) = mid;
  }
  f = (X - y[lo]) / (y[hi] - y[lo]);
  return f >= 0.0 && f <= 1.0;
}

}  // namespace

// The bound is the larger of the values at the ends of the 1 K stretch of a
// table that holds t (from 0.01 C by 1 K up to the end of the line), plus a
// slack. Within a stretch h'' is monotone except around its maximum near
// 235 C, where it rises above the larger end by about 0.003 kJ/kg (its
// curvature is about -0.02 kJ/(kg K2)); s'' falls throughout, and h' and s'
// rise. The slacks (0.05 kJ/kg, 5e-4 kJ/(kg K)) are far above that and far
// below the distance of a one-phase state from the band. A value above the
// bound is above the saturated state's.
constexpr int kVapourNodes = 376;  // 0.01 + k C for k < 375, then the end of the line
constexpr double kVapourSlack[3] = {0.0, 0.05, 5e-4};

namespace {

double saturatedBound(double t, Property q, bool vapour) {
  struct Table {
    double y[2][3][kVapourNodes];  // the liquid's, the vapour's
    bool complete;                 // every value a number
  };
  static const Table table = [] {
    const steam::UnlimitedEvaluations unlimited;
    Table tb{};
    tb.complete = true;
    for (int k = 0; k < kVapourNodes; ++k) {
      const double tk = k + 1 < kVapourNodes ? kTmin + k : kSaturationEndTemperature;
      for (const int phase : {0, 1}) {
        tb.y[phase][kEnthalpy][k] = saturatedValue(tk, kEnthalpy, phase == 1);
        tb.y[phase][kEntropy][k] = saturatedValue(tk, kEntropy, phase == 1);
        tb.complete = tb.complete && std::isfinite(tb.y[phase][kEnthalpy][k]) &&
                      std::isfinite(tb.y[phase][kEntropy][k]);
      }
    }
    return tb;
  }();
  // Without a complete table no bound (NaN): the saturated values decide.
  if (!table.complete) return kNaN;
  if (q == kVolume || !(t >= kTmin) || !(t <= kSaturationEndTemperature)) return kNaN;
  int k = static_cast<int>(t - kTmin);
  if (k > kVapourNodes - 2) k = kVapourNodes - 2;
  const double* y = table.y[vapour ? 1 : 0][q];
  return std::fmax(y[k], y[k + 1]) + kVapourSlack[q];
}

}  // namespace

double vapourBound(double t, Property q) { return saturatedBound(t, q, true); }

double liquidBound(double t, Property q) { return saturatedBound(t, q, false); }

// The liquid's starts come from h and s of its equation (subregion 1) on a
// grid of 69 temperatures from 0.01 to 340 C (about 5 K apart) and 21
// isobars 5 MPa apart from 0 to 100 MPa (the lowest at the engine's lowest
// pressure), 1,449 evaluations of each, once. Along an isobar the
// temperature is interpolated linearly in the value, then linearly in p
// between the two isobars: within about 0.05 K (the largest error where the
// heat capacity rises fastest, towards 340 C). Outside its range (above 325
// C at the lowest pressures) the equation has no values and the grid none.
constexpr int kLiquidT = 69;
constexpr int kLiquidP = 21;
constexpr double kLiquidStepP = 5.0;  // MPa

namespace {

double liquidNodeT(int i) { return kTmin + (340.0 - kTmin) * i / (kLiquidT - 1); }

}  // namespace

double liquidStart(double p, double X, Property q) {
  struct Table {
    double y[3][kLiquidP][kLiquidT];  // h kJ/kg, s kJ/(kg K); NaN outside the equation
  };
  static const Table table = [] {
    const steam::UnlimitedEvaluations unlimited;
    Table tb{};
    for (int j = 0; j < kLiquidP; ++j) {
      const double P = steam::reducedPressure(steam::dmax(kLiquidStepP * j, lowestPressure()));
      for (int i = 0; i < kLiquidT; ++i) {
        const double T = steam::reducedTemperature(liquidNodeT(i));
        const Values w = valuesAt(T, P, steam::kCompressedLiquid, kNaN);
        tb.y[kEnthalpy][j][i] = w.h;
        tb.y[kEntropy][j][i] = w.s;
      }
    }
    return tb;
  }();
  if (q == kVolume || !(p >= 0.0 && p <= kLiquidStepP * (kLiquidP - 1))) return kNaN;
  const int j = std::min(static_cast<int>(p / kLiquidStepP), kLiquidP - 2);
  const double wp = p / kLiquidStepP - j;
  double t = 0.0;
  for (int jj = j; jj <= j + 1; ++jj) {
    // The values rise with the temperature; a NaN (beyond the equation's
    // range) counts as above every value.
    int lo;
    double f;
    if (!stretchOf(table.y[q][jj], 0, kLiquidT - 1, X, lo, f)) return kNaN;
    t +=
        (jj == j ? 1.0 - wp : wp) * (liquidNodeT(lo) + f * (liquidNodeT(lo + 1) - liquidNodeT(lo)));
  }
  return t;
}

// The steam's starts come from the worksheet functions' h and s on a grid of
// 81 temperatures from 0.01 to 800 C (about 10 K apart) and 48 isobars
// from 0.000612 to 22 MPa, each 1.25 times the one below (3,888 states,
// once), NaN on the liquid's side of the saturation line. Along an isobar
// the temperature is interpolated linearly in the value from the first
// node on the steam's side on, then linearly in ln p: within about 0.5 K.
// A value below an isobar's first steam node has none (the estimate from
// the saturated vapour starts it).
constexpr int kSteamT = 81;
constexpr int kSteamP = 48;
constexpr double kSteamLowestP = 0.000612;  // MPa
constexpr double kSteamRatioP = 1.25;

namespace {

double steamNodeT(int i) { return kTmin + (kTmax - kTmin) * i / (kSteamT - 1); }

}  // namespace

double steamStart(double p, double X, Property q) {
  struct Table {
    double y[3][kSteamP][kSteamT];  // h kJ/kg, s kJ/(kg K); NaN on the liquid's side
    int first[kSteamP];             // the first node on the steam's side
  };
  static const Table table = [] {
    const steam::UnlimitedEvaluations unlimited;
    Table tb{};
    for (int j = 0; j < kSteamP; ++j) {
      const double P = steam::reducedPressure(kSteamLowestP * std::pow(kSteamRatioP, j));
      tb.first[j] = kSteamT;
      for (int i = kSteamT - 1; i >= 0; --i) {
        const double T = steam::reducedTemperature(steamNodeT(i));
        const bool steamSide = T >= steam::Thm1 || !(steam::fPs(T) < P);
        const int code = steam::RegTP(T, P);
        const Values w = steamSide ? valuesAt(T, P, code, volumeIn(T, P, code)) : Values{};
        const bool ok =
            steamSide && std::isfinite(w.h) && std::isfinite(w.s) && tb.first[j] == i + 1;
        tb.y[kEnthalpy][j][i] = ok ? w.h : kNaN;
        tb.y[kEntropy][j][i] = ok ? w.s : kNaN;
        if (ok) tb.first[j] = i;
      }
    }
    return tb;
  }();
  if (q == kVolume || !(p >= kSteamLowestP)) return kNaN;
  const double z = std::log(p / kSteamLowestP) / std::log(kSteamRatioP);
  if (!(z <= kSteamP - 1)) return kNaN;
  const int j = std::min(static_cast<int>(z), kSteamP - 2);
  const double wp = z - j;
  double t = 0.0;
  for (int jj = j; jj <= j + 1; ++jj) {
    int lo;
    double f;
    if (!stretchOf(table.y[q][jj], table.first[jj], kSteamT - 1, X, lo, f)) return kNaN;
    t += (jj == j ? 1.0 - wp : wp) * (steamNodeT(lo) + f * (steamNodeT(lo + 1) - steamNodeT(lo)));
  }
  return t;
}

// The isochores' starts come from the internal energy of the worksheet
// functions of (t, v) on a grid of 81 temperatures from 0.01 to 800 C
// (about 10 K apart) and 70 isochores from 0.0009 m3/kg, each e^0.2 times
// the one below (to 886 m3/kg; 5,670 values, once), NaN where the
// isochore has no state. Along an isochore u rises with the temperature
// (but for the seams' small falls); the temperature is interpolated
// linearly in u on the two isochores around v, then linearly in ln v:
// within a few K (more where an isochore crosses the saturation line
// between two nodes).
constexpr int kIsochoreT = 81;
constexpr int kIsochoreV = 70;
constexpr double kIsochoreLnV0 = -7.013115794639964;  // ln 0.0009
constexpr double kIsochoreStepLnV = 0.2;

double isochoreStart(double v, double u, double* slope) {
  struct Table {
    double u[kIsochoreV][kIsochoreT];         // kJ/kg
    int first[kIsochoreV], last[kIsochoreV];  // the nodes with a value, first to last
  };
  static const Table table = [] {
    const steam::UnlimitedEvaluations unlimited;
    Table tb{};
    for (int j = 0; j < kIsochoreV; ++j) {
      const double vj = std::exp(kIsochoreLnV0 + kIsochoreStepLnV * j);
      tb.first[j] = kIsochoreT;
      tb.last[j] = -1;
      for (int i = 0; i < kIsochoreT; ++i) {
        tb.u[j][i] = props::energyTV(steamNodeT(i), vj);
        if (tb.u[j][i] == tb.u[j][i]) {
          tb.first[j] = std::min(tb.first[j], i);
          tb.last[j] = i;
        }
      }
      // Only the stretch with a value at every node serves.
      for (int i = tb.first[j]; i <= tb.last[j]; ++i) {
        if (!(tb.u[j][i] == tb.u[j][i])) tb.last[j] = i - 1;
      }
    }
    return tb;
  }();
  const double z = (std::log(v) - kIsochoreLnV0) / kIsochoreStepLnV;
  if (!(z >= 0.0 && z <= kIsochoreV - 1)) return kNaN;
  const int j = std::min(static_cast<int>(z), kIsochoreV - 2);
  const double wv = z - j;
  // The temperature and slope on each of the two isochores, NaN where u
  // lies outside its values; one of them alone where only it has u (the
  // dense isochores reach 100 MPa within a few nodes).
  double tj[2], dj[2];
  for (int k = 0; k < 2; ++k) {
    tj[k] = dj[k] = kNaN;
    const double* y = table.u[j + k];
    int lo;
    double f;
    if (!stretchOf(y, table.first[j + k], table.last[j + k], u, lo, f)) continue;
    tj[k] = steamNodeT(lo) + f * (steamNodeT(lo + 1) - steamNodeT(lo));
    dj[k] = (y[lo + 1] - y[lo]) / (steamNodeT(lo + 1) - steamNodeT(lo));
  }
  const double w = tj[0] == tj[0] && tj[1] == tj[1] ? wv : tj[0] == tj[0] ? 0.0 : 1.0;
  const double t = w == 0.0 ? tj[0] : w == 1.0 ? tj[1] : (1.0 - w) * tj[0] + w * tj[1];
  if (slope != nullptr)
    *slope = w == 0.0 ? dj[0] : w == 1.0 ? dj[1] : (1.0 - w) * dj[0] + w * dj[1];
  return t;
}

// The starts come from the worksheet functions' v, h and s on a grid of
// 10 K from 340 to 800 C and 2 MPa from 22 to 100 MPa (about 30,000
// evaluations, once). Along each isobar h and s rise with the temperature
// (but for the seams' small jumps); the start is interpolated linearly in
// the value on the two isobars around p and then in p, the volume with the
// same weights. It only starts the Newton iteration, which ends on the
// equation's root from any start in the branch (to a few roundings): a poor
// start costs steps, not accuracy.
constexpr int kGridT = 47;  // 340 + 10 i C
constexpr int kGridP = 40;  // 22 + 2 j MPa

namespace {

struct Grid {
  double y[3][kGridP][kGridT];  // reduced volume, h kJ/kg, s kJ/(kg K)
  bool complete;                // every value a number
};

const Grid& supercriticalGrid() {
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
  return grid;
}

// The entropy where the enthalpy is h along isobar j of the grid, and the
// temperature there, C, interpolated linearly in h; NaN outside its values.
double entropyAlongIsobar(const Grid& g, int j, double h, double& t) {
  const double* x = g.y[kEnthalpy][j];
  if (!(h >= x[0] && h <= x[kGridT - 1])) return kNaN;
  int lo = 0, hi = kGridT - 1;  // x[lo] <= h <= x[hi]
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    (x[mid] <= h ? lo : hi) = mid;
  }
  const double f = (h - x[lo]) / (x[hi] - x[lo]);
  t = 340.0 + 10.0 * (lo + f);
  return g.y[kEntropy][j][lo] + f * (g.y[kEntropy][j][hi] - g.y[kEntropy][j][lo]);
}

}  // namespace

Start supercriticalStart(double p, double X, Property q) {
  const Grid& grid = supercriticalGrid();
  if (!grid.complete || !(p >= 22.0 && p <= 100.0)) return {kNaN, kNaN};
  // The grid holds reduced volumes.
  if (q == kVolume) X /= steam::vk1;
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

// Temperatures, C, within which of the grid's first isotherm and of the
// 550 C seam the grid starts no search in the pressure: there the search
// must come upon the seam's sides from the steam's side to take the colder
// of two states.
constexpr double kClearOfSeams = 10.0;

// Along the grid's isobars s falls with p at a fixed h: the isobars whose
// entropy at h brackets s, and p interpolated linearly between them.
double supercriticalPressure(double h, double s, double* t) {
  const Grid& grid = supercriticalGrid();
  if (!grid.complete) return kNaN;
  double pAbove = kNaN, sAbove = kNaN, tAbove = kNaN;
  for (int j = 0; j < kGridP; ++j) {
    double tj = kNaN;
    const double sj = entropyAlongIsobar(grid, j, h, tj);
    if (!(sj == sj) || tj < 340.0 + kClearOfSeams || steam::dabs(tj - 550.0) < kClearOfSeams) {
      return kNaN;
    }
    if (sj <= s) {
      if (j == 0) return kNaN;
      const double f = (sAbove - s) / (sAbove - sj);
      if (t != nullptr) *t = tAbove + f * (tj - tAbove);
      return pAbove + 2.0 * f;
    }
    pAbove = 22.0 + 2.0 * j;
    sAbove = sj;
    tAbove = tj;
  }
  return kNaN;
}

}  // namespace states
