/*
 * Compares the library's error messages with the expected catalogue, byte for byte, and checks the
 * encoding of the two pressure messages.
 */
#include "host/errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/expected_catalogue.h"

namespace {

TEST(ErrorTable, FifteenMessagesByteForByte) {
  for (int k = 1; k <= host::kErrorCount; ++k) {
    SCOPED_TRACE("message " + std::to_string(k));
    const char* actual = host::ErrorMessageTable[k - 1];
    const expected::Message& want = expected::kMessages[k - 1];
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(std::strlen(actual), want.bytes);
    EXPECT_EQ(std::string(actual), std::string(want.text));
  }
}

TEST(ErrorTable, PressureMessagesHoldTheSingleByteNAcute) {
  for (const int k : {host::kPressureSat, host::kPressure}) {
    const std::string m = host::ErrorMessageTable[k - 1];
    // Fourteen ASCII bytes and 0xF1 make 15; UTF-8 would need two bytes for the letter and fail
    // here.
    EXPECT_EQ(m.substr(0, 15), " zakres cisnie\xF1");
    EXPECT_EQ(m.back(), '!');
    EXPECT_EQ(m[m.size() - 2], ' ');
  }
}

}  // namespace
