#pragma once
// The page-view draw procedures that plug-ins register with the viewer
// (viewer entries 135 and 136), and the page-view cursor procedures (139 and
// 140): kept in registration order, one entry per procedure and client data.
// The headless viewer has no page view to paint or to move the mouse over,
// so a test calls them where a repaint happens.

#include "host/HOST_FunctionTable.h"
#include "host/HOST_Types.h"

#include <cstddef>

// Installs entries 135, 136, 139 and 140 of the viewer table.
void HOST_InstallPageViewDrawProcs(HOST_FunctionTable& acroView);
// The number of procedures registered now.
std::size_t HOST_PageViewDrawProcCount();
// Calls every procedure with the page view, in registration order.
void HOST_CallPageViewDrawProcs(HOST_Word pageView);
// The number of cursor procedures registered now.
std::size_t HOST_PageViewCursorProcCount();
// Forgets every procedure (a new session).
void HOST_ResetPageViewDrawProcs();
