// The exported C interface of the stand-in MCADUSER.DLL, over the recording
// stand-in host (standin.cpp, which also defines the two host calls).
#define STANDIN_BUILDING_DLL 1
#include "host/standin/mcaduser_dll.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/standin/standin.h"

extern "C" {

void MCAD_CDECL StandinReset(void) { standin::reset(); }

// The setting holds until it is changed or StandinReset clears it; a refused table is still
// recorded as a call.
void MCAD_CDECL StandinRefuseTable(int refuse) { standin::refuseTable(refuse != 0); }

int MCAD_CDECL StandinCallCount(void) { return static_cast<int>(standin::received().size()); }

int MCAD_CDECL StandinCallAt(int index, StandinCall* call) {
  const std::vector<standin::Received>& got = standin::received();
  // The negative test must come before the cast, which would turn -1 into a huge index. On failure
  // *call is left untouched.
  if (index < 0 || static_cast<std::size_t>(index) >= got.size() || call == nullptr) return 0;
  const standin::Received& r = got[static_cast<std::size_t>(index)];
  call->kind = r.kind == standin::Received::kErrorTable ? kStandinErrorTable : kStandinFunction;
  call->module = r.module;
  call->count = r.count;
  call->table = r.table;
  call->info = r.info;
  // These two point into the library's own memory, so they are good only while it stays loaded.
  call->passedTable = r.passedTable;
  call->passedInfo = r.passedInfo;
  return 1;
}

// Rereads the library's own records, so call it before the library is unloaded.
int MCAD_CDECL StandinDifferences(char* text, int size) {
  const std::vector<std::string> found = standin::differences();
  std::string all;
  for (const std::string& d : found) all += d + "\n";
  if (text != nullptr && size > 0) {
    // One byte is kept for the terminator: size 8 takes at most 7 bytes, size 1 none.
    const std::size_t n = all.size() < static_cast<std::size_t>(size) - 1
                              ? all.size()
                              : static_cast<std::size_t>(size) - 1;
    std::memcpy(text, all.data(), n);
    text[n] = '\0';
  }
  // Counts every difference, even when the text was cut short.
  return static_cast<int>(found.size());
}

}  // extern "C"
