#pragma once
// What the plug-in layer's tests share: a running stand-in host whose plug-in
// module carries the plug-in's core strings, over a fresh dialog manager.

#include "TRPR/TRPR_CoreStrings.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "adm/ADM_Model.h"
#include "win/WIN_Input.h"

struct TRPR_TestHost : XCHG_TestHost
{
    TRPR_TestHost() : XCHG_TestHost(TRPR_CoreStringsText()) { ADM_ResetModel(); }
    ~TRPR_TestHost()
    {
        ADM_ResetModel();
        WIN_ResetInput();
    }
};
