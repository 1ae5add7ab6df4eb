#include "GLIB/GLIB_UserMessage.h"

#include "GLIB/GLIB_OStringStream.h"
#include "GLIB/GLIB_StringListOutput.h"
#include "GLIB/GLIB_TextConversion.h"

GLIB_UserMessage::GLIB_UserMessage(int code) : m_Code(code) {}

GLIB_UserMessage::GLIB_UserMessage(int code, const GLIB_WStringList& parameters)
    : m_Code(code), m_Parameters(parameters)
{
}

GLIB_UserMessage::GLIB_UserMessage(int code, const GLIB_StringList& parameters) : m_Code(code)
{
    for (const std::string& parameter : parameters)
        m_Parameters.push_back(GLIB_NarrowToWide(parameter));
}

std::string GLIB_UserMessage::Describe() const
{
    GLIB_OStringStream out;
    out << "Message ID = " << m_Code << ". Parameters: ";
    GLIB_WriteStringList(out, m_Parameters);
    return out.str();
}
