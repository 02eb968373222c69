// Marks what the shared library exports: the functions and classes of the
// public API. Everything else in it is hidden.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define STEAMCALC_API __attribute__((visibility("default")))
#else
#define STEAMCALC_API
#endif
