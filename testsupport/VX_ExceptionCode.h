#pragma once

#include "GLIB/GLIB_Exception.h"

#include <functional>
#include <string>

// The code of the GLIB_Exception that the work throws, 0 when it returns.
// The narrow message and the first parameter of the exception are handed
// back where asked for.
inline int VX_ExceptionCode(const std::function<void()>& work, std::string* message = nullptr,
                            std::wstring* parameter0 = nullptr)
{
    try {
        work();
    } catch (const GLIB_Exception& e) {
        if (message)
            *message = e.GetNarrowMessage();
        if (parameter0)
            *parameter0 = e.GetParameter(0);
        return e.GetCode();
    }
    return 0;
}
