#include "GLIB/GLIB_UserMessage.h"

#include "GLIB/GLIB_TextConversion.h"

#include <ostream>
#include <sstream>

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
    std::ostringstream out;
    out << "Message ID = " << m_Code << ". Parameters: ";
    GLIB_WriteStringList(out, m_Parameters);
    return out.str();
}

std::ostream& GLIB_WriteStringList(std::ostream& out, const GLIB_WStringList& strings)
{
    bool first = true;
    for (const std::wstring& text : strings) {
        if (!first)
            out << ", ";
        first = false;
        GLIB_WriteWideString(out, text);
    }
    return out;
}

std::wostream& GLIB_WriteStringList(std::wostream& out, const GLIB_WStringList& strings)
{
    bool first = true;
    for (const std::wstring& text : strings) {
        if (!first)
            out << L", ";
        first = false;
        out << text;
    }
    return out;
}
