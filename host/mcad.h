// Records and calls of the worksheet host's user-function interface, written
// from the published contract: the host passes every argument and receives
// every result in a COMPLEXSCALAR, describes each worksheet function by a
// FUNCTIONINFO record, and exports two registration calls from MCADUSER.DLL.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#else
// The platform types of the DLL entry protocol, for builds without Windows.
using BOOL = int;
using DWORD = std::uint32_t;
using HINSTANCE = void*;
using HANDLE = void*;
using LPVOID = void*;
#define WINAPI
#endif

// Calling convention of the two host calls: __cdecl unless the build defines
// MCAD_HOST_STDCALL. Only 32-bit Windows has more than one convention.
#if defined(_WIN32) && !defined(_WIN64)
#define MCAD_CDECL __cdecl
#if defined(MCAD_HOST_STDCALL)
#define MCAD_HOSTAPI __stdcall
#else
#define MCAD_HOSTAPI __cdecl
#endif
#else
#define MCAD_CDECL
#define MCAD_HOSTAPI
#endif

extern "C" {

// Argument or result of a worksheet function. The library reads and writes
// only `real`.
struct COMPLEXSCALAR {
  double real;
  double imag;
};

// Worksheet function as the host calls it: the result record first, then one
// read-only record per argument; returns 0 or the number of an error message.
// The argument count varies, so the pointer type is variadic; callers cast it
// back to the exact signature for nArgs before calling.
typedef std::int32_t(MCAD_CDECL* LPCFUNCTION)(COMPLEXSCALAR* result, ...);

inline constexpr std::uint32_t COMPLEX_SCALAR = 1;  // returnType and argType code
inline constexpr std::uint32_t MAX_ARGS = 10;

struct FUNCTIONINFO {
  const char* lpstrName;
  const char* lpstrParameters;
  const char* lpstrDescription;
  LPCFUNCTION lpfnMyCFunction;
  std::uint32_t returnType;
  std::uint32_t nArgs;
  std::uint32_t argType[MAX_ARGS];
};

// Exported by the host. A zero result of the table call means refusal.
BOOL MCAD_HOSTAPI CreateUserErrorMessageTable(HINSTANCE hDLL, int count, const char* const* table);
HANDLE MCAD_HOSTAPI CreateUserFunction(HINSTANCE hDLL, FUNCTIONINFO* info);

// The library's entry routine, called by the platform's DLL loader.
BOOL WINAPI DllEntryPoint(HINSTANCE hDLL, DWORD dwReason, LPVOID lpReserved);

}  // extern "C"

// Worksheet functions of one, two and five arguments, as they are defined.
using WorksheetFn1 = std::int32_t(MCAD_CDECL*)(COMPLEXSCALAR*, const COMPLEXSCALAR*);
using WorksheetFn2 = std::int32_t(MCAD_CDECL*)(COMPLEXSCALAR*, const COMPLEXSCALAR*,
                                               const COMPLEXSCALAR*);
using WorksheetFn5 = std::int32_t(MCAD_CDECL*)(COMPLEXSCALAR*, const COMPLEXSCALAR*,
                                               const COMPLEXSCALAR*, const COMPLEXSCALAR*,
                                               const COMPLEXSCALAR*, const COMPLEXSCALAR*);
