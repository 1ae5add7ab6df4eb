#pragma once
// A user-facing report sent through a message dispatcher: a message code and
// its text parameters. The receiver turns code and parameters into a text; the
// message itself keeps no text per code.

#include "GLIB/GLIB_Message.h"
#include "GLIB/GLIB_Types.h"

#include <iosfwd>
#include <string>

class GLIB_UserMessage : public GLIB_Message
{
public:
    explicit GLIB_UserMessage(int code);
    GLIB_UserMessage(int code, const GLIB_WStringList& parameters);
    // Each narrow parameter is widened, in the order given.
    GLIB_UserMessage(int code, const GLIB_StringList& parameters);

    int GetId() const { return m_Code; }
    GLIB_WStringList GetParameters() const { return m_Parameters; }

    // "Message ID = <code>. Parameters: " and the parameters separated by ", ".
    std::string Describe() const override;

private:
    int m_Code;
    GLIB_WStringList m_Parameters;
};

// Writes the strings separated by ", " (nothing for an empty list); the
// narrow form narrows each string as GLIB_WriteWideString does.
std::ostream& GLIB_WriteStringList(std::ostream& out, const GLIB_WStringList& strings);
std::wostream& GLIB_WriteStringList(std::wostream& out, const GLIB_WStringList& strings);
