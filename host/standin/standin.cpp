#include "host/standin/standin.h"

namespace standin {

namespace {

struct State {
  std::vector<Received> received;
  bool refuse = false;
};

State& state() {
  static State s;
  return s;
}

// Any distinct non-null value serves as the library's module handle.
int moduleTag;

}  // namespace

void reset() {
  state().received.clear();
  state().refuse = false;
}

void refuseTable(bool refuse) { state().refuse = refuse; }

const std::vector<Received>& received() { return state().received; }

std::vector<const FUNCTIONINFO*> functions() {
  std::vector<const FUNCTIONINFO*> out;
  for (const Received& r : state().received) {
    if (r.kind == Received::kFunction) out.push_back(r.info);
  }
  return out;
}

const FUNCTIONINFO* find(std::string_view name) {
  for (const Received& r : state().received) {
    if (r.kind == Received::kFunction && name == r.info->lpstrName) return r.info;
  }
  return nullptr;
}

HINSTANCE moduleHandle() { return reinterpret_cast<HINSTANCE>(&moduleTag); }

BOOL attach() {
  const bool refuse = state().refuse;
  reset();
  refuseTable(refuse);
  constexpr DWORD kProcessAttach = 1;
  return DllEntryPoint(moduleHandle(), kProcessAttach, nullptr);
}

}  // namespace standin

extern "C" BOOL MCAD_HOSTAPI CreateUserErrorMessageTable(HINSTANCE hDLL, int count,
                                                         const char* const* table) {
  standin::state().received.push_back(
      {standin::Received::kErrorTable, hDLL, count, table, nullptr});
  return standin::state().refuse ? 0 : 1;
}

extern "C" HANDLE MCAD_HOSTAPI CreateUserFunction(HINSTANCE hDLL, FUNCTIONINFO* info) {
  standin::state().received.push_back({standin::Received::kFunction, hDLL, 0, nullptr, info});
  return info;
}
