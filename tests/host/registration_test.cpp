// The entry routine against the stand-in host: what the host receives, in
// which order, and the refusal rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/catalogue.h"
#include "host/errors.h"
#include "host/mcad.h"
#include "host/standin/standin.h"
#include "support/expected_catalogue.h"

namespace {

// Finds a record by name, or returns nullptr, which the caller must check. The loop variable has
// to stay a reference: the returned pointer then points into the catalogue and not at a local
// copy.
const expected::Record* expectedRecord(const char* name) {
  for (const expected::Record& r : expected::kCatalogue) {
    if (std::strcmp(r.name, name) == 0) return &r;
  }
  return nullptr;
}

class Registration : public ::testing::Test {
 protected:
  void TearDown() override {
    standin::refuseTable(false);
    standin::attach();
  }
};

TEST_F(Registration, TableFirstThenEveryRecordOnce) {
  standin::refuseTable(false);
  EXPECT_EQ(standin::attach(), 1);
  const std::vector<standin::Received>& got = standin::received();
  // One entry for the error table plus one for each function; the assertion also guards the
  // indexing of got[0] below.
  ASSERT_EQ(got.size(), 1 + host::kCatalogueSize);
  EXPECT_EQ(got[0].kind, standin::Received::kErrorTable);
  EXPECT_EQ(got[0].module, standin::moduleHandle());
  EXPECT_EQ(got[0].count, 15);
  EXPECT_EQ(got[0].passedTable, host::ErrorMessageTable);
  for (std::size_t i = 1; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, standin::Received::kFunction);
    EXPECT_EQ(got[i].module, standin::moduleHandle());
  }
}

// Each registered record carries the published texts, byte for byte, and the
// host receives them in the published registration order.
TEST_F(Registration, RecordsAndOrderAsPublished) {
  standin::attach();
  const std::vector<const FUNCTIONINFO*> got = standin::functions();
  ASSERT_EQ(got.size(), expected::kCount);
  ASSERT_EQ(host::kCatalogueSize, expected::kCount);
  // Published positions count from 1, so the first record must have position 0 + 1.
  unsigned lastPosition = 0;
  for (const FUNCTIONINFO* f : got) {
    SCOPED_TRACE(f->lpstrName);
    const expected::Record* want = expectedRecord(f->lpstrName);
    ASSERT_NE(want, nullptr);
    EXPECT_STREQ(f->lpstrParameters, want->parameters);
    EXPECT_STREQ(f->lpstrDescription, want->description);
    EXPECT_EQ(std::strlen(f->lpstrDescription), want->descriptionBytes);
    EXPECT_EQ(f->returnType, COMPLEX_SCALAR);
    EXPECT_EQ(f->nArgs, want->nArgs);
    for (std::uint32_t k = 0; k < MAX_ARGS; ++k) {
      // Slots past nArgs must be zero: with two arguments, argType[0] and argType[1] are
      // COMPLEX_SCALAR and the rest 0.
      EXPECT_EQ(f->argType[k], k < f->nArgs ? COMPLEX_SCALAR : 0u) << "argType " << k;
    }
    EXPECT_NE(f->lpfnMyCFunction, nullptr);
    EXPECT_EQ(want->registration, lastPosition + 1) << "registered out of order";
    // Continues from the position found, not the one wanted, so a gap is reported once: for 1, 3,
    // 4 only the 3 fails.
    lastPosition = want->registration;
  }
}

// The records are stored in the published stored order too.
TEST_F(Registration, CatalogueInStoredOrder) {
  ASSERT_EQ(host::kCatalogueSize, expected::kCount);
  for (std::size_t i = 0; i < host::kCatalogueSize; ++i) {
    EXPECT_STREQ(host::kCatalogue[i].lpstrName, expected::kCatalogue[i].name) << i;
  }
  // next only moves forward, so stored names must follow the expected order. If A, B, C were
  // stored as A, C, B, finding C would move next past B, and B would then run to the end and fail.
  std::size_t next = 0;
  for (std::size_t i = 0; i < host::kCatalogueSize; ++i) {
    const char* name = host::kCatalogue[i].lpstrName;
    while (next < expected::kCount && std::strcmp(expected::kCatalogue[next].name, name) != 0) {
      ++next;
    }
    ASSERT_LT(next, expected::kCount) << name << " stored out of order";
    ++next;
  }
}

TEST_F(Registration, RefusedTableRegistersNothingAndStaysLoaded) {
  standin::refuseTable(true);
  EXPECT_EQ(standin::attach(), 1);
  // The refused table is still recorded as received, so exactly one entry is expected and no
  // function after it.
  ASSERT_EQ(standin::received().size(), 1u);
  EXPECT_EQ(standin::received()[0].kind, standin::Received::kErrorTable);
  EXPECT_TRUE(standin::functions().empty());
}

TEST_F(Registration, OtherReasonsDoNothing) {
  // Empties the list that the previous attach filled, so that anything found at the end comes from
  // the calls below.
  standin::reset();
  // Reason 1, process attach, is left out because it is the one that registers; 0, 2 and 3 are
  // process detach, thread attach and thread detach.
  for (const DWORD reason : {0u, 2u, 3u, 4u, 77u}) {
    EXPECT_EQ(DllEntryPoint(standin::moduleHandle(), reason, nullptr), 1) << reason;
  }
  EXPECT_TRUE(standin::received().empty());
}

}  // namespace
