#include "host/HOST_Raise.h"

#include "host/HOST_Session.h"

#include <exception>
#include <string>
#include <utility>

// The host's own exception type: known only here, so that no code outside the
// host can swallow a raise by catching its type. It has a name of its own (not
// an anonymous namespace), so that a plug-in library, which carries its own
// copy of this file, recognises the host's raises by the type's name.
struct iHOST_RaiseSignal
{
    HOST_ErrorCode code;
};

void HOST_RaiseError(HOST_ErrorCode code, const char* file, int line)
{
    std::string cause;
    if (std::exception_ptr handled = std::current_exception())
    {
        try
        {
            std::rethrow_exception(handled);
        }
        catch (const std::exception& e)
        {
            cause = e.what();
        }
        catch (...)
        {
        }
    }
    HOST_ErrorFrameStack& frames = HOST_Session::Current().Frames();
    frames.MarkRaise(code);
    frames.NoteRaiseSite(file, line, std::move(cause));
    throw iHOST_RaiseSignal{code};
}

void HOST_RaiseUnsupported(int)
{
    HOST_RaiseError(HOST_kErrUnsupported);
}

bool HOST_IsRaiseInFlight()
{
    std::exception_ptr current = std::current_exception();
    if (!current)
        return false;
    try
    {
        std::rethrow_exception(current);
    }
    catch (const iHOST_RaiseSignal&)
    {
        return true;
    }
    catch (...)
    {
        return false;
    }
}
