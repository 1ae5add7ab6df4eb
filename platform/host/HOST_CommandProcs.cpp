#include "host/HOST_CommandProcs.h"

#include "host/HOST_Session.h"

bool HOST_RunCommandProcs(HOST_Callback execute, void* executeData, HOST_Callback enabled, void* enabledData,
                          const std::string& what, std::string* reason)
{
    HOST_Bool isEnabled = 1;
    HOST_Session& host = HOST_Session::Current();
    HOST_ErrorCode raised = 0;
    if (enabled)
        raised = host.CallProtected([&] { isEnabled = reinterpret_cast<HOST_ComputeProc>(enabled)(enabledData); });
    if (raised == 0 && !isEnabled)
    {
        if (reason)
            *reason = what + " is disabled";
        return false;
    }
    if (raised == 0)
        raised = host.CallProtected([&] { reinterpret_cast<HOST_ExecuteProc>(execute)(executeData); });
    if (raised != 0)
    {
        if (reason)
            *reason = what + " failed: " + host.ErrorText(raised);
        return false;
    }
    return true;
}
