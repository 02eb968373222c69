#include "host/catalogue.h"

#include <cstdint>

#include "properties/worksheet.h"

namespace host {

namespace {

LPCFUNCTION entry(WorksheetFn1 f) { return reinterpret_cast<LPCFUNCTION>(f); }

constexpr std::uint32_t kReturn = COMPLEX_SCALAR;

}  // namespace

// Texts are Windows-1250; every blank belongs to the text.
const FUNCTIONINFO kCatalogue[] = {
    // 1
    {"pSat", "t", "p nasycenia  p[MPa]", entry(props::pSatFun), kReturn, 1, {1}},
    {"tSat", "p", "t nasycenia  t[Cels.]", entry(props::tSatFun), kReturn, 1, {1}},
};

const std::size_t kCatalogueSize = sizeof(kCatalogue) / sizeof(kCatalogue[0]);

const std::size_t kRegistrationOrder[] = {0, 1};

static_assert(sizeof(kRegistrationOrder) / sizeof(kRegistrationOrder[0]) ==
                  sizeof(kCatalogue) / sizeof(kCatalogue[0]),
              "every record is registered once");

}  // namespace host
