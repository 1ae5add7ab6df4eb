#pragma once

// Assertions are always checked: bad input can reach them. A failed one calls
// the assertion handler, whose default logs at level ASSERT, writes
// "Assertion failed, ..." to the standard error stream and throws
// GLIB_FatalException.
#define GLIB_ASSERT(expr)                                                                          \
    do                                                                                             \
    {                                                                                              \
        if (!(expr))                                                                               \
            GLIB_AssertFailed(#expr, __FILE__, __LINE__);                                          \
    } while (0)

// Receives the failed expression, the source file and the line.
using GLIB_AssertHandler = void (*)(const wchar_t* expression, const char* file, int line);

void GLIB_AssertFailed(const char* expression, const char* file, int line);
void GLIB_AssertFailed(const wchar_t* expression, const char* file, int line);

GLIB_AssertHandler GLIB_GetAssertHandler();
// Installs the handler (null: GLIB_DefaultAssertHandler); returns the previous one.
GLIB_AssertHandler GLIB_SetAssertHandler(GLIB_AssertHandler handler);

void GLIB_DefaultAssertHandler(const wchar_t* expression, const char* file, int line);

// Logs "expression in file:line" at level FATAL, which throws
// GLIB_FatalException; the assertion handler is not consulted.
[[noreturn]] void GLIB_FatalAssertion(const char* expression, const char* file, int line);
