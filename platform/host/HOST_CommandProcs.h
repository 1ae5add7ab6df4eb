#pragma once
// Runs the procedures a plug-in installed on a menu item or a tool button.

#include "host/HOST_ViewerTypes.h"

#include <string>

// Calls the enabled procedure (when there is one), then, when it allows, the
// execute procedure, each under a frame of the host's own. False with the
// reason ("<what> is disabled", "<what> failed: <error>") otherwise. The
// procedures come by value: they may change the record they came from.
bool HOST_RunCommandProcs(HOST_Callback execute, void* executeData, HOST_Callback enabled, void* enabledData,
                          const std::string& what, std::string* reason);
