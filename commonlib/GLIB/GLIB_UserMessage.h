#pragma once

#include "GLIB/GLIB_Message.h"
#include "GLIB/GLIB_Types.h"

#include <string>

// A report for the operator that travels through message dispatch: a message
// code and its text parameters, in order. The receiver decides how to show
// it (a formatter turns code and parameters into text).
class GLIB_UserMessage : public GLIB_Message
{
public:
    explicit GLIB_UserMessage(int code);
    GLIB_UserMessage(int code, const GLIB_WStringList& parameters);
    // Each parameter is widened from the system code page, in order.
    GLIB_UserMessage(int code, const GLIB_StringList& parameters);

    int GetId() const { return m_Code; }
    GLIB_WStringList GetParameters() const { return m_Parameters; }

    // "Message ID = <code>. Parameters: " and the parameters, narrowed,
    // separated by ", ".
    std::string Describe() const override;

private:
    int m_Code;
    GLIB_WStringList m_Parameters;
};
