/*
 * Defines the per-thread result variables, zero until a selector or solver first writes them.
 */
#include "steam/state.h"

namespace steam {

thread_local double Ts__ = 0;
thread_local double Hs1 = 0;
thread_local double Hs2 = 0;
thread_local double H1__ = 0;
thread_local double HL = 0;
thread_local double H3 = 0;
thread_local double Ss1 = 0;
thread_local double Ss2 = 0;
thread_local double S1__ = 0;
thread_local double SL = 0;
thread_local double S3 = 0;
thread_local double TL = 0;
thread_local double VS1 = 0;
thread_local double VS2 = 0;

// Valid only after a solve ending in kJumpMixture; other codes leave the old mixture here.
thread_local JumpMixture Mix = {{0, 0, Side::kOnePhase}, {0, 0, Side::kOnePhase}, 0};

// Tph's solve can replace the code RegPH stored here.
thread_local int PHcase = 0;
thread_local int PScase = 0;
thread_local int TVcase = 0;

}  // namespace steam
