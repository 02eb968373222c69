// The benchmarks of a few worksheet functions on random states of one kind
// each (liquid, superheated steam, supercritical fluid, steam from 550 to
// 800 C): case/FUNCTION/KIND.
#pragma once

namespace bench {

// Registers the cases; the stand-in host must be attached.
void registerCases();

}  // namespace bench
