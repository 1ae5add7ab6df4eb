#pragma once
// The viewer framework's host tables as the plug-in holds them: the viewer
// table ("AcroView"), the Windows table ("Win") and the host's debugger-window
// table when it offers one; filled once by the kit's start-up, before any
// wrapper runs. The document-side tables are the host-call layer's
// (PDFL_HostTables.h).

#include "host/HOST_Types.h"

#include <cstdint>

struct XCHG_HostTableSet
{
    HOST_Table acroView = nullptr;     // "AcroView", used in its version-5.0 layout
    HOST_Table win = nullptr;          // "Win"
    HOST_Table debugWindow = nullptr;  // "ADBE_DebuggerWindow" or "ADBE:DebugWindow", version 1; may be null
};

extern XCHG_HostTableSet gXCHG_HostTables;

// Looks the viewer and Windows tables up by name through the core table,
// trying their versions in order ("AcroView" 0x50000, 0x40000, 0x20002; "Win"
// 0x50000, 0x40000, 0x20000). False when either is not granted.
bool XCHG_ImportViewerTables(HOST_Table core);
// Looks up the debugger-window table ("ADBE_DebuggerWindow", else
// "ADBE:DebugWindow", version 1); null when the host has none.
HOST_Table XCHG_FindDebugWindowTable();
// Looks up the host's operator table (host/HOST_Operator.h) and connects this
// library's window system, and the dialog manager over it, to it; without
// one the library's own scripts (or their defaults) answer.
void XCHG_ConnectOperator();

// Forgets every table pointer (tests bind to a new host session).
void XCHG_ResetHostTables();
