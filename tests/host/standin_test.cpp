// The stand-in host copies what it receives during each host call and hands
// out only its copies; it tells when the library's records change after
// registration. Shown on the library's own records and on a fixture record
// that the test changes after registering it.
#include "host/standin/standin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/catalogue.h"
#include "host/errors.h"
#include "host/invoke.h"
#include "host/mcad.h"
#include "support/families.h"

namespace {

class StandinHost : public ::testing::Test {
 protected:
  void TearDown() override {
    standin::refuseTable(false);
    standin::attach();
  }
};

// Every record the library registers comes back as a copy that holds the
// record's bytes and its own copies of the texts, and after a call of every
// function through the copies the library's records are unchanged.
TEST_F(StandinHost, LibraryRecordsAreCopiedAndStayAsRegistered) {
  standin::attach();
  const std::vector<standin::Received>& got = standin::received();
  ASSERT_EQ(got.size(), 1 + host::kCatalogueSize);
  EXPECT_EQ(got[0].passedTable, host::ErrorMessageTable);
  ASSERT_NE(got[0].table, nullptr);
  for (int k = 0; k < host::kErrorCount; ++k) {
    EXPECT_NE(got[0].table[k], host::ErrorMessageTable[k]) << "message " << k + 1;
    EXPECT_STREQ(got[0].table[k], host::ErrorMessageTable[k]) << "message " << k + 1;
  }
  for (std::size_t i = 1; i < got.size(); ++i) {
    const FUNCTIONINFO& copy = *got[i].info;
    const host::Record& own = host::kCatalogue[host::registrationIndex(i - 1)];
    SCOPED_TRACE(own.lpstrName);
    EXPECT_EQ(static_cast<const void*>(got[i].passedInfo), static_cast<const void*>(&own));
    EXPECT_NE(static_cast<const void*>(got[i].info), static_cast<const void*>(&own));
    EXPECT_NE(copy.lpstrName, own.lpstrName);
    EXPECT_STREQ(copy.lpstrName, own.lpstrName);
    EXPECT_STREQ(copy.lpstrParameters, own.lpstrParameters);
    EXPECT_STREQ(copy.lpstrDescription, own.lpstrDescription);
    EXPECT_EQ(std::memcmp(&copy.lpfnMyCFunction, &own.lpfnMyCFunction, sizeof(LPCFUNCTION)), 0);
    EXPECT_NE(copy.lpfnMyCFunction, nullptr);
    EXPECT_EQ(copy.nArgs, own.nArgs);

    const support::Family* fam = support::familyOf(copy);
    ASSERT_NE(fam, nullptr);
    COMPLEXSCALAR args[MAX_ARGS] = {};
    for (std::uint32_t a = 0; a < copy.nArgs; ++a) args[a] = {fam->typical[a], 0.0};
    COMPLEXSCALAR result{0.0, 0.0};
    EXPECT_EQ(host::invoke(copy, &result, args), 0);
  }
  const std::vector<std::string> changed = standin::differences();
  EXPECT_TRUE(changed.empty()) << changed.size() << " differences, the first: " << changed[0];
}

int32_t fixtureOne(COMPLEXSCALAR* r, const COMPLEXSCALAR*) {
  r->real = 1.0;
  return 0;
}
int32_t fixtureTwo(COMPLEXSCALAR* r, const COMPLEXSCALAR*) {
  r->real = 2.0;
  return 0;
}

// A library whose record changes after registration: the stand-in keeps
// calling the function the record named at registration, keeps the texts it
// copied, and reports each change.
TEST_F(StandinHost, ReportsEveryChangeSinceRegistration) {
  char name[] = "fixture";
  char message[] = " a message ";
  const char* table[] = {message};
  host::Record own{name, "t", "a fixture", fixtureOne, COMPLEX_SCALAR, 1, {COMPLEX_SCALAR}};
  standin::reset();
  CreateUserErrorMessageTable(standin::moduleHandle(), 1, table);
  CreateUserFunction(standin::moduleHandle(), host::hostRecord(own));
  EXPECT_TRUE(standin::differences().empty());

  own.lpfnMyCFunction = fixtureTwo;
  own.nArgs = 2;
  name[0] = 'F';
  message[1] = 'A';
  const std::vector<std::string> changed = standin::differences();
  ASSERT_EQ(changed.size(), 4u);
  EXPECT_NE(changed[0].find("message 1: text changed"), std::string::npos) << changed[0];
  EXPECT_NE(changed[1].find("function pointer"), std::string::npos) << changed[1];
  EXPECT_NE(changed[2].find("name text changed"), std::string::npos) << changed[2];
  EXPECT_NE(changed[3].find("nArgs"), std::string::npos) << changed[3];

  const FUNCTIONINFO* copy = standin::find("fixture");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->nArgs, 1u);
  EXPECT_STREQ(standin::received()[0].table[0], " a message ");
  COMPLEXSCALAR result{0.0, 0.0};
  // As many argument records as any record may read: invoke's branches
  // for every argument count see a whole array.
  const COMPLEXSCALAR args[MAX_ARGS] = {};
  EXPECT_EQ(host::invoke(*copy, &result, args), 0);
  EXPECT_EQ(result.real, 1.0);

  const char* other = "elsewhere";
  own.lpstrDescription = other;
  table[0] = other;
  const std::vector<std::string> moved = standin::differences();
  ASSERT_EQ(moved.size(), 5u);
  EXPECT_NE(moved[0].find("message 1: pointer"), std::string::npos) << moved[0];
  EXPECT_NE(moved[3].find("description pointer"), std::string::npos) << moved[3];
}

// A copy stays valid after the stand-in forgets what it received, as the
// library's own record would.
TEST_F(StandinHost, CopiesOutliveAReset) {
  standin::attach();
  const FUNCTIONINFO* copy = standin::find("pSat");
  ASSERT_NE(copy, nullptr);
  standin::attach();
  standin::reset();
  EXPECT_STREQ(copy->lpstrName, "pSat");
  COMPLEXSCALAR result{0.0, 0.0};
  const COMPLEXSCALAR args[MAX_ARGS] = {{100.0, 0.0}};
  EXPECT_EQ(host::invoke(*copy, &result, args), 0);
  EXPECT_NEAR(result.real, 0.101325, 1e-4);
}

}  // namespace
