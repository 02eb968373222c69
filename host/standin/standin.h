// A stand-in for the worksheet host, for builds and tests without it: it
// implements the two host calls, records what it receives in order, can be
// told to refuse the error table, and looks registered functions up by name.
// The library's own DllEntryPoint registers into it exactly as into the host.
//
// Like a host that keeps a handle of its own, the stand-in copies each record
// and the error table (with every text) at the moment of the host call, and
// hands out only its copies: a function is called through the pointer that
// the record held at registration. differences() tells whether the library's
// records have changed since then.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/mcad.h"

namespace standin {

// One host call as received.
struct Received {
  enum Kind { kErrorTable, kFunction } kind;
  HINSTANCE module;
  int count;                 // kErrorTable: number of messages
  const char* const* table;  // kErrorTable: the stand-in's copy of the messages
  const FUNCTIONINFO* info;  // kFunction: the stand-in's copy of the record
  // What the library passed: the table's or the record's own address.
  const char* const* passedTable;
  const FUNCTIONINFO* passedInfo;
};

// Forgets everything received; the next table is accepted again. The copies
// themselves are kept for the life of the process, so that a record or table
// handed out earlier stays valid, as the library's own would.
void reset();

// Makes the next CreateUserErrorMessageTable calls return 0 (refusal).
void refuseTable(bool refuse);

// Everything received since the last reset, in order.
const std::vector<Received>& received();

// The records registered since the last reset, in order (the copies).
std::vector<const FUNCTIONINFO*> functions();

// The record registered under `name`, or nullptr.
const FUNCTIONINFO* find(std::string_view name);

// Every way in which a record or the error table received since the last
// reset now differs from what it held at registration: a pointer, a number
// or a text byte. Empty when all are unchanged.
std::vector<std::string> differences();

// Loads the library as the platform does: reset, then DllEntryPoint with
// DLL_PROCESS_ATTACH. Returns what DllEntryPoint returned.
BOOL attach();

// Module handle that attach() passes to the library.
HINSTANCE moduleHandle();

}  // namespace standin
