// The stand-in host as a Windows DLL named MCADUSER.DLL, for testing the
// library DLL as the worksheet host loads it. Besides the two host calls
// (exported under the names that mcaduser.def lists) it exports a small C
// interface through which a test program configures the stand-in before it
// loads the library and reads afterwards what the library registered.
#pragma once

#include "host/mcad.h"

#if defined(STANDIN_BUILDING_DLL)
#define STANDIN_API __declspec(dllexport)
#else
#define STANDIN_API __declspec(dllimport)
#endif

extern "C" {

// Kinds of host call.
inline constexpr int kStandinErrorTable = 0;
inline constexpr int kStandinFunction = 1;

// One host call as received. The stand-in copies the table and each record
// (with their texts) during the call; `table` and `info` are those copies.
struct StandinCall {
  int kind;                        // kStandinErrorTable or kStandinFunction
  HINSTANCE module;                // the module handle the library passed
  int count;                       // error table: number of messages
  const char* const* table;        // error table: the stand-in's copy of the messages
  const FUNCTIONINFO* info;        // function: the stand-in's copy of the record
  const char* const* passedTable;  // error table: the address the library passed
  const FUNCTIONINFO* passedInfo;  // function: the address the library passed
};

// Forgets everything received; the next table is accepted again.
STANDIN_API void MCAD_CDECL StandinReset(void);

// Nonzero: the next CreateUserErrorMessageTable calls return 0 (refusal).
STANDIN_API void MCAD_CDECL StandinRefuseTable(int refuse);

// Number of host calls received since the last reset.
STANDIN_API int MCAD_CDECL StandinCallCount(void);

// Copies call `index` (0-based, in the order received) to *call; returns 0
// when there is no such call.
STANDIN_API int MCAD_CDECL StandinCallAt(int index, StandinCall* call);

// Number of ways in which the library's table and records, received since
// the last reset, now differ from what they held when received (a pointer, a
// number or a text byte). The descriptions, one a line, go to text (at most
// size bytes with the terminating zero; text may be null when size is 0).
STANDIN_API int MCAD_CDECL StandinDifferences(char* text, int size);

}  // extern "C"
