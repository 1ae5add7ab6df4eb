#pragma once

// A fatal report (GLIB_FatalException) has no base class, so one that escapes
// a test shows in GoogleTest only as "Unknown C++ exception". Wrapped in
// VX_EXPECT_NO_FATAL, a statement that ends in a fatal report fails at the
// caller's line with the report's text.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GLIB/GLIB_FatalException.h"

inline std::string VX_FatalText(const GLIB_FatalException& fatal)
{
    std::ostringstream text;
    GLIB_WriteFatalException(text, fatal);
    return text.str();
}

#define VX_EXPECT_NO_FATAL(statement)                                                               \
    do {                                                                                            \
        try {                                                                                       \
            statement;                                                                              \
        } catch (const GLIB_FatalException& vx_fatal) {                                             \
            ADD_FAILURE() << "fatal report from " #statement ": " << VX_FatalText(vx_fatal);        \
        }                                                                                           \
    } while (0)
