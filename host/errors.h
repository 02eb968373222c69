// The table of error messages that the library registers with the host.
#pragma once

namespace host {

inline constexpr int kErrorCount = 15;

// Message k (Windows-1250 text) is element k-1; a worksheet function that
// returns code k makes the host show it.
extern const char* const ErrorMessageTable[kErrorCount];

// What each message says, in English (UTF-8), element k-1 for code k; not
// registered with the host.
extern const char* const kEnglishMessages[kErrorCount];

// Codes that worksheet functions return.
inline constexpr int kTemperatureSat = 1;   // t outside [0.01, 374.12] (or 374.0)
inline constexpr int kPressureSat = 2;      // p outside [0.0006112, 22.115]
inline constexpr int kTemperature = 3;      // t outside [0.01, 800]
inline constexpr int kPressure = 4;         // p outside [0.0006112, 100]
inline constexpr int kCrossRBelowOne = 11;  // cross-flow: R <= 1 needs p <= 1
inline constexpr int kCrossRAboveOne = 12;  // cross-flow: R > 1 needs p <= 1/R

}  // namespace host
