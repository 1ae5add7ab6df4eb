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
        // The callback throws the cancel request once; after that it answers
        // true, which is a cancel request as well.
        return m_Callback->SetProgress(m_Callback->GetProgress());
    }
    catch (const GLIB_Exception& exception)
    {
        if (exception.GetCode() == GNRC_kCancelCode)
            return true;
        throw;
    }
}

HOST_Bool XCHG_CancelRequester::ShouldCancel(void* requester)
{
    return XCHG_HostCallbackGuard("XCHG_CancelRequester", "ShouldCancel", [&] {
        return requester && static_cast<XCHG_CancelRequester*>(requester)->Check();
    });
}
