/*
 * Defines two parallel tables of message texts, one in Windows-1250 for the host and one in
 * English, both indexed by error code minus one. The entry routine passes the first to the host at
 * process attach, before any worksheet function is registered; a code returned by a range check or
 * set test then selects its text. The header must be included here: its extern declarations give
 * these constexpr arrays external linkage, without which other files could not link to them.
 */
#include "host/errors.h"

namespace host {

// Windows-1250 texts; "\xF1" is the letter n with acute. Every blank belongs
// to the message. Only codes 1 to 4, 11 and 12 are ever returned; the others
// are registered placeholders. constexpr: the table is constant data of the
// image, complete before any code runs.
constexpr const char* ErrorMessageTable[kErrorCount] = {
    " zakres temperatur dla tej funkcji: (0.01 - 374.12 Cels.)! ",     // 1
    " zakres cisnie\xF1 dla tej funkcji: (0.0006112 - 22.115 MPa) !",  // 2
    " zakres temperatur dla tej funkcji: (0.01 - 800.00 Cels.)! ",     // 3
    " zakres cisnie\xF1 dla tej funkcji: (0.0006112 - 100.00 MPa) !",  // 4
    " error 5       !",                                                // 5
    " error 6       !",                                                // 6
    " error 7       !",                                                // 7
    " error 8       !",                                                // 8
    " error 9       !",                                                // 9
    " error 10      !",                                                // 10
    " Uwaga: dla R<1.0 -> p>1 ",                                       // 11
    " Uwaga: dla R>1.0 -> p>1/R",                                      // 12
    " 13                   ",                                          // 13
    " 14                   ",                                          // 14
    " 15                   ",                                          // 15
};

// Must stay in step with the table above, element by element; a missing entry at the end would
// compile and leave a null pointer. The wording of 11 and 12 follows the branches of
// crossFeasibility, where R = 1 falls under code 11. For tsp1 = 100, tsp2 = 60, t1 = 20, t2 = 120,
// R is 2.5 and p is 0.5, above 1/R = 0.4, so code 12 selects element 11.
constexpr const char* kEnglishMessages[kErrorCount] = {
    "temperature outside 0.01 to 374.12 \u00B0C",  // 1
    "pressure outside 0.0006112 to 22.115 MPa",    // 2
    "temperature outside 0.01 to 800 \u00B0C",     // 3
    "pressure outside 0.0006112 to 100 MPa",       // 4
    "error 5",                                     // 5
    "error 6",                                     // 6
    "error 7",                                     // 7
    "error 8",                                     // 8
    "error 9",                                     // 9
    "error 10",                                    // 10
    "R \u2264 1 needs p \u2264 1",                 // 11
    "R > 1 needs p \u2264 1/R",                    // 12
    "error 13",                                    // 13
    "error 14",                                    // 14
    "error 15",                                    // 15
};

}  // namespace host
