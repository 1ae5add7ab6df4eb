#pragma once
// Debug output of the plug-ins: lines for the host's debugger window and the
// debug file. Only when the host offers its debugger-window table does
// anything happen. Text is gathered into lines of at most 509 characters; each
// line goes to the window as three texts (time stamp "HH:MM:SS.mmm ", two
// spaces per nesting level up to 10, the line with CR LF) and, the same three
// texts, to the debug file, flushed at once.
//
// The debug file ("Debug.log") has a configurable path: XCHG_SetDebugLogPath,
// else the environment variable VX_DEBUG_LOG, else
// $XDG_STATE_HOME/vaxo/Debug.log or $HOME/.local/state/vaxo/Debug.log. It is
// opened without following a symbolic link, emptied, readable by the user only.

#include <cstdarg>
#include <string>

// Callers keep one call's text under 512 bytes (longer text is cut there).
void XCHG_DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void XCHG_DebugWrite(const char* text);
void XCHG_DebugIndent();
void XCHG_DebugOutdent();

// The debug file's path; empty restores the default.
void XCHG_SetDebugLogPath(const std::string& path);
std::string XCHG_GetDebugLogPath();
// Closes the file and empties the line buffer and the level (tests).
void XCHG_ResetDebugOutput();
