#include "XCHG/XCHG_CancelRequester.h"

#include "GLIB/GLIB_Exception.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "XCHG/XCHG_HostCallbackGuard.h"

bool XCHG_CancelRequester::Check()
{
    if (!m_Callback)
        return false;
    try
    {
        m_Callback->SetProgress(m_Callback->GetProgress());
    }
    catch (const GLIB_Exception& exception)
    {
        if (exception.GetCode() == GNRC_kCancelCode)
            return true;
        throw;
    }
    return false;
}

HOST_Bool XCHG_CancelRequester::ShouldCancel(void* requester)
{
    return XCHG_HostCallbackGuard("XCHG_CancelRequester", "ShouldCancel", [&] {
        return requester && static_cast<XCHG_CancelRequester*>(requester)->Check();
    });
}
