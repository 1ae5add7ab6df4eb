#pragma once

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Message.h"

#include <string>

// Carries a copy of an exception through message dispatch, so that a
// receiver can report a failure that the sender caught and handled.
class GLIB_ExceptionMessage : public GLIB_Message
{
public:
    explicit GLIB_ExceptionMessage(const GLIB_Exception& exception);

    GLIB_Exception GetException() const { return m_Exception; }

    // The exception's developer message, narrowed.
    std::string Describe() const override;

private:
    GLIB_Exception m_Exception;
};
