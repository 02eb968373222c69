#include "host/standin/standin.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>

namespace standin {

namespace {

// The three texts of a record, in field order.
constexpr const char* kTextNames[3] = {"name", "parameters", "description"};

const char* FUNCTIONINFO::*const kTextFields[3] = {
    &FUNCTIONINFO::lpstrName, &FUNCTIONINFO::lpstrParameters, &FUNCTIONINFO::lpstrDescription};

// A text as it was at registration; a null pointer stays null.
struct Text {
  bool present = false;
  std::string bytes;
};

Text copyText(const char* p) {
  Text t;
  if (p != nullptr) {
    t.present = true;
    t.bytes = p;
  }
  return t;
}

const char* pointerTo(const Text& t) { return t.present ? t.bytes.c_str() : nullptr; }

// Whether the text at `p` still holds the bytes it held at registration.
bool sameText(const char* p, const Text& t) {
  if (p == nullptr || !t.present) return p == nullptr && !t.present;
  return std::memcmp(p, t.bytes.c_str(), t.bytes.size() + 1) == 0;
}

// One record as received: its bytes as the library passed them, its texts,
// and the copy that the stand-in hands out, whose text pointers point to
// the stand-in's own texts.
struct RecordCopy {
  explicit RecordCopy(const FUNCTIONINFO* passed) {
    // The record is copied byte for byte, as a host written in C would.
    std::memcpy(&asPassed, passed, sizeof asPassed);
    info = asPassed;
    for (int k = 0; k < 3; ++k) {
      text[k] = copyText(asPassed.*kTextFields[k]);
      info.*kTextFields[k] = pointerTo(text[k]);
    }
  }
  RecordCopy(const RecordCopy&) = delete;
  RecordCopy& operator=(const RecordCopy&) = delete;

  FUNCTIONINFO asPassed;
  Text text[3];
  FUNCTIONINFO info;
};

// The error table as received. No table the library passes comes near this
// many messages; a larger count is taken as this many.
constexpr int kMaxMessages = 1000;

struct TableCopy {
  TableCopy(const char* const* passed, int count) {
    const int n =
        passed == nullptr || count <= 0 ? 0 : (count < kMaxMessages ? count : kMaxMessages);
    for (int k = 0; k < n; ++k) {
      asPassed.push_back(passed[k]);
      text.push_back(copyText(passed[k]));
    }
    for (const Text& t : text) table.push_back(pointerTo(t));
  }
  TableCopy(const TableCopy&) = delete;
  TableCopy& operator=(const TableCopy&) = delete;

  std::vector<const char*> asPassed;
  std::vector<Text> text;
  std::vector<const char*> table;
};

struct State {
  std::vector<Received> received;
  // What each element of `received` was copied from, by the same index.
  std::vector<const RecordCopy*> records;
  std::vector<const TableCopy*> tables;
  // Every copy ever made; never shrinks, so handed-out pointers stay valid.
  std::deque<RecordCopy> recordStore;
  std::deque<TableCopy> tableStore;
  bool refuse = false;
};

State& state() {
  static State s;
  return s;
}

// Any distinct non-null value serves as the library's module handle.
int moduleTag;

template <typename Pointer>
std::string address(Pointer p) {
  static_assert(sizeof(Pointer) <= sizeof(std::uintptr_t), "a pointer fits an address");
  std::uintptr_t value = 0;
  std::memcpy(&value, &p, sizeof p);
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%" PRIxPTR, value);
  return buf;
}

std::string recordName(const RecordCopy& c) {
  return c.text[0].present ? "'" + c.text[0].bytes + "'" : "(no name)";
}

void compareRecord(std::size_t call, const Received& r, const RecordCopy& c,
                   std::vector<std::string>& out) {
  FUNCTIONINFO now;
  std::memcpy(&now, r.passedInfo, sizeof now);
  const std::string where = "call " + std::to_string(call) + ", record " + recordName(c) + ": ";
  if (std::memcmp(&now.lpfnMyCFunction, &c.asPassed.lpfnMyCFunction, sizeof(LPCFUNCTION)) != 0) {
    out.push_back(where + "function pointer " + address(c.asPassed.lpfnMyCFunction) +
                  " at registration, " + address(now.lpfnMyCFunction) + " now");
  }
  for (int k = 0; k < 3; ++k) {
    const char* was = c.asPassed.*kTextFields[k];
    const char* is = now.*kTextFields[k];
    if (is != was) {
      out.push_back(where + kTextNames[k] + " pointer " + address(was) + " at registration, " +
                    address(is) + " now");
    } else if (!sameText(is, c.text[k])) {
      out.push_back(where + kTextNames[k] + " text changed since registration");
    }
  }
  if (now.returnType != c.asPassed.returnType || now.nArgs != c.asPassed.nArgs ||
      std::memcmp(now.argType, c.asPassed.argType, sizeof now.argType) != 0) {
    out.push_back(where + "returnType, nArgs or argType changed since registration");
  }
}

void compareTable(std::size_t call, const Received& r, const TableCopy& c,
                  std::vector<std::string>& out) {
  for (std::size_t k = 0; k < c.asPassed.size(); ++k) {
    const std::string where =
        "call " + std::to_string(call) + ", message " + std::to_string(k + 1) + ": ";
    const char* is = r.passedTable[k];
    if (is != c.asPassed[k]) {
      out.push_back(where + "pointer " + address(c.asPassed[k]) + " at registration, " +
                    address(is) + " now");
    } else if (!sameText(is, c.text[k])) {
      out.push_back(where + "text changed since registration");
    }
  }
}

}  // namespace

void reset() {
  State& s = state();
  s.received.clear();
  s.records.clear();
  s.tables.clear();
  s.refuse = false;
}

void refuseTable(bool refuse) { state().refuse = refuse; }

const std::vector<Received>& received() { return state().received; }

std::vector<const FUNCTIONINFO*> functions() {
  std::vector<const FUNCTIONINFO*> out;
  for (const Received& r : state().received) {
    if (r.kind == Received::kFunction && r.info != nullptr) out.push_back(r.info);
  }
  return out;
}

const FUNCTIONINFO* find(std::string_view name) {
  for (const Received& r : state().received) {
    if (r.kind == Received::kFunction && r.info != nullptr && r.info->lpstrName != nullptr &&
        name == r.info->lpstrName) {
      return r.info;
    }
  }
  return nullptr;
}

std::vector<std::string> differences() {
  const State& s = state();
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.received.size(); ++i) {
    const Received& r = s.received[i];
    if (s.records[i] != nullptr) compareRecord(i, r, *s.records[i], out);
    if (s.tables[i] != nullptr) compareTable(i, r, *s.tables[i], out);
  }
  return out;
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
  standin::State& s = standin::state();
  const standin::TableCopy& copy = s.tableStore.emplace_back(table, count);
  s.received.push_back(
      {standin::Received::kErrorTable, hDLL, count, copy.table.data(), nullptr, table, nullptr});
  s.records.push_back(nullptr);
  s.tables.push_back(&copy);
  return s.refuse ? 0 : 1;
}

extern "C" HANDLE MCAD_HOSTAPI CreateUserFunction(HINSTANCE hDLL, FUNCTIONINFO* info) {
  standin::State& s = standin::state();
  if (info == nullptr) {
    s.received.push_back(
        {standin::Received::kFunction, hDLL, 0, nullptr, nullptr, nullptr, nullptr});
    s.records.push_back(nullptr);
    s.tables.push_back(nullptr);
    return nullptr;
  }
  const standin::RecordCopy& copy = s.recordStore.emplace_back(info);
  s.received.push_back({standin::Received::kFunction, hDLL, 0, nullptr, &copy.info, nullptr, info});
  s.records.push_back(&copy);
  s.tables.push_back(nullptr);
  // The handle is the stand-in's own: the address of its copy.
  return const_cast<FUNCTIONINFO*>(&copy.info);
}
