#include "host/catalogue.h"

#include <cstdint>
#include <cstring>

#include "gas/worksheet.h"
#include "properties/worksheet.h"

namespace host {

namespace {

// The record holds every worksheet function under the host's variadic type.
[[maybe_unused]] LPCFUNCTION entry(WorksheetFn1 f) { return reinterpret_cast<LPCFUNCTION>(f); }
[[maybe_unused]] LPCFUNCTION entry(WorksheetFn2 f) { return reinterpret_cast<LPCFUNCTION>(f); }
[[maybe_unused]] LPCFUNCTION entry(WorksheetFn5 f) { return reinterpret_cast<LPCFUNCTION>(f); }

constexpr std::uint32_t kReturn = COMPLEX_SCALAR;

}  // namespace

// Texts are Windows-1250; every blank belongs to the text.
const FUNCTIONINFO kCatalogue[] = {
    // 1
    {"pSat", "t", "p nasycenia  p[MPa]", entry(props::pSatFun), kReturn, 1, {1}},
    {"tSat", "p", "t nasycenia  t[Cels.]", entry(props::tSatFun), kReturn, 1, {1}},

    // Air, flue gas and the cross-flow heat exchanger (records 32 to 48).

};

const std::size_t kCatalogueSize = sizeof(kCatalogue) / sizeof(kCatalogue[0]);

namespace {

// Pairs of records that are registered in the reverse of their stored order.
struct Swapped {
  const char* storedFirst;
  const char* registeredFirst;
};
constexpr Swapped kSwapped[] = {{"v_ph", "s_ph"}, {"MLambda", "MVisc"}};

// True when records i and i+1 are registered the other way round.
bool swappedAt(std::size_t i) {
  if (i + 1 >= kCatalogueSize) return false;
  for (const Swapped& s : kSwapped) {
    if (std::strcmp(kCatalogue[i].lpstrName, s.storedFirst) == 0 &&
        std::strcmp(kCatalogue[i + 1].lpstrName, s.registeredFirst) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::size_t registrationIndex(std::size_t k) {
  if (swappedAt(k)) return k + 1;
  if (k > 0 && swappedAt(k - 1)) return k - 1;
  return k;
}

}  // namespace host
