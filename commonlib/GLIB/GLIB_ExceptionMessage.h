#pragma once
// A report of a failure sent through a message dispatcher: a copy of the
// exception, so that the receiver sees code, message and parameters after the
// thrower's copy is gone.

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Message.h"

#include <string>

class GLIB_ExceptionMessage : public GLIB_Message
{
public:
    explicit GLIB_ExceptionMessage(const GLIB_Exception& exception) : m_Exception(exception) {}

    GLIB_Exception GetException() const { return m_Exception; }

    // The exception's developer message, narrowed.
    std::string Describe() const override;

private:
    GLIB_Exception m_Exception;
};
