#pragma once
// The fatal report of the path walks: a FATAL log message, which raises
// GLIB_FatalException.

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

#include <cstdint>

[[noreturn]] inline void iGRPH_FailOperator(const char* text, std::int32_t code, const char* file, int line) {
    GLIB_OStringStream s;
    s << text << code;
    std::string message = s.str();
    GLIB_LogMessage(GLIB_LOG_FATAL, message.c_str(), file, line);
    throw GLIB_FatalException(std::wstring(message.begin(), message.end()));  // not reached: level 0 throws
}

#define iGRPH_UNEXPECTED_OPERATOR(code) iGRPH_FailOperator("Unexpected path operator: ", (code), __FILE__, __LINE__)
