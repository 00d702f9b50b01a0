#pragma once
// EXPECT_RUNTIME_ERROR(code, statement): the statement throws
// platform::RuntimeError with that code.
#include <gtest/gtest.h>

#include "platform/error.h"

#define EXPECT_RUNTIME_ERROR(expected_code, statement)                                          \
  do {                                                                                          \
    try {                                                                                       \
      (void)(statement);                                                                        \
      ADD_FAILURE() << #statement << " did not raise error " << static_cast<int>(expected_code); \
    } catch (const ::platform::RuntimeError& e) {                                               \
      EXPECT_EQ(e.number(), static_cast<int>(expected_code)) << #statement << ": " << e.what(); \
    }                                                                                           \
  } while (0)
