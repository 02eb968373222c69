// steamcalc: engineering property functions of water and steam, air and flue
// gas, and the cross-flow heat exchanger, as C++ functions in the units of
// the worksheet functions they are.
#pragma once

#include "steamcalc/catalogue.hpp"
#include "steamcalc/cross_flow.hpp"
#include "steamcalc/error.hpp"
#include "steamcalc/gas.hpp"
#include "steamcalc/version.hpp"
#include "steamcalc/water_state.hpp"
#include "steamcalc/water_steam.hpp"
