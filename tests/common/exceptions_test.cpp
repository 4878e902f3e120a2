/*
 * Pins the message prefix of each exception class and shows that I/O errors are caught as
 * CException but not as RuntimeException.
 */
#include <gtest/gtest.h>

#include "mirewick.h"

namespace mirewick {
namespace {

TEST(Exceptions, PrefixesAndHierarchy) {
  // Without a text even the prefix is left out.
  EXPECT_EQ(CException().GetMessage(), "");
  EXPECT_EQ(CException("x").GetMessage(), "KAVO Exception: x");
  EXPECT_EQ(IOException("Cannot open file: a").GetMessage(), "I/O Exception: Cannot open file: a");
  EXPECT_STREQ(RuntimeException("r").what(), "Runtime Exception: r");

  try {
    throw IOException("io");
  } catch (const RuntimeException&) {
    FAIL() << "an IOException is not a RuntimeException";
  } catch (const CException& e) {
    EXPECT_EQ(e.GetMessage(), "I/O Exception: io");
  }
}

}  // namespace
}  // namespace mirewick
