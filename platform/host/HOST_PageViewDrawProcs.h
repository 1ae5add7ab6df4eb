#pragma once
// The page-view draw procedures that plug-ins register with the viewer
// (viewer entries 135 and 136): kept in registration order, one entry per
// procedure and client data. The headless viewer has no page view to paint,
// so a test calls them (HOST_CallPageViewDrawProcs) where a repaint happens.

#include "host/HOST_FunctionTable.h"
#include "host/HOST_Types.h"

#include <cstddef>

// Installs entries 135 and 136 of the viewer table.
void HOST_InstallPageViewDrawProcs(HOST_FunctionTable& acroView);
// The number of procedures registered now.
std::size_t HOST_PageViewDrawProcCount();
// Calls every procedure with the page view, in registration order.
void HOST_CallPageViewDrawProcs(HOST_Word pageView);
// Forgets every procedure (a new session).
void HOST_ResetPageViewDrawProcs();
