#include "ADMT/ADMT_TableWinEventHelper.h"

#include "ADMT/iADMT_TableCoreWin32.h"
#include "GLIB/GLIB_Log.h"
#include "win/WIN_Api.h"

#include <string>

LRESULT ADMT_TableWinEventHelper::CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    SetLastError(ERROR_SUCCESS);
    auto* core = reinterpret_cast<iADMT_TableCoreWin32*>(GetWindowLongA(GetWindow(), GWL_USERDATA));
    if (core)
        core->OnCommand(message, wParam, lParam);
    else
    {
        std::string text = "Null pointer retrieved from window user data. Cannot handle ADMT_Table event.  "
                           "Windows error " +
                           std::to_string(GetLastError());
        GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), "ADMT_TableWinEventHelper", __LINE__);
    }
    return XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
}
