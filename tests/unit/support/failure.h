// Expectations on core::Failure: the exact message and exit status a library call
// stops with.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/failure.h"

// Runs statement and expects it to throw core::Failure with this message and status.
#define EXPECT_FAILURE(statement, expected_message, expected_status) \
  do {                                                               \
    try {                                                            \
      statement;                                                     \
      ADD_FAILURE() << "no failure from " #statement;                \
    } catch (const core::Failure& f) {                               \
      EXPECT_EQ(f.message, expected_message);                        \
      EXPECT_EQ(f.status, expected_status);                          \
    }                                                                \
  } while (0)
