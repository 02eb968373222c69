// A stand-in for the worksheet host, for builds and tests without it: it
// implements the two host calls, records what it receives in order, can be
// told to refuse the error table, and looks registered functions up by name.
// The library's own DllEntryPoint registers into it exactly as into the host.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/mcad.h"

namespace standin {

// One host call as received.
struct Received {
  enum Kind { kErrorTable, kFunction } kind;
  HINSTANCE module;
  int count;                 // kErrorTable: number of messages
  const char* const* table;  // kErrorTable: the messages
  const FUNCTIONINFO* info;  // kFunction: the record
};

// Forgets everything received; the next table is accepted again.
void reset();

// Makes the next CreateUserErrorMessageTable calls return 0 (refusal).
void refuseTable(bool refuse);

// Everything received since the last reset, in order.
const std::vector<Received>& received();

// The records registered since the last reset, in order.
std::vector<const FUNCTIONINFO*> functions();

// The record registered under `name`, or nullptr.
const FUNCTIONINFO* find(std::string_view name);

// Loads the library as the platform does: reset, then DllEntryPoint with
// DLL_PROCESS_ATTACH. Returns what DllEntryPoint returned.
BOOL attach();

// Module handle that attach() passes to the library.
HINSTANCE moduleHandle();

}  // namespace standin
