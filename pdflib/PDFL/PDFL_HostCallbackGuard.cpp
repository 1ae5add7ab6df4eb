#include "PDFL/PDFL_HostCallbackGuard.h"

HOST_ErrorCode PDFL_CurrentExceptionToHostError(const char* className, const char* methodName)
{
    int level = PDFL_GetCallbackLevel();
    try
    {
        throw;
    }
    catch (const GLIB_Exception& exception)
    {
        try
        {
            return PDFL_ExceptionToHostError(exception, className, methodName);
        }
        catch (...)
        {
        }
    }
    catch (const std::bad_alloc&)
    {
        try
        {
            return PDFL_OutOfMemoryToHostError(className, methodName);
        }
        catch (...)
        {
        }
    }
    catch (...)
    {
        if (HOST_IsRaiseInFlight())
        {
            PDFL_LeaveHostCallback();
            throw;
        }
        try
        {
            PDFL_SystemExceptionCaught(className, methodName);
            return PDFL_kOtherExceptionCode;
        }
        catch (...)
        {
        }
    }
    // A logger or mapper threw: the level may or may not have been lowered.
    if (PDFL_GetCallbackLevel() == level)
        PDFL_LeaveHostCallback();
    return PDFL_kOtherExceptionCode;
}
