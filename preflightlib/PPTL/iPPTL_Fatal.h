#pragma once
// Fatal and error reports of the preflight library: a FATAL log line throws
// GLIB_FatalException, so the callers of iPPTL_Fatal never see it return.

#include <string>

[[noreturn]] void iPPTL_Fatal(const std::string& text, const char* file, int line);
void iPPTL_Error(const std::string& text, const char* file, int line);
