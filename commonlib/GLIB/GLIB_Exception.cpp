#include "GLIB/GLIB_Exception.h"

#include "GLIB/GLIB_TextConversion.h"
#include "GLIB/GLIB_LogUserMessage.h"

#include <ostream>

namespace {

std::wstring Widen(const char* text)
{
    return GLIB_NarrowToWide(text);
}

std::wstring Copy(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

template <class Stream, class Convert>
void WriteDescription(Stream& out, const GLIB_Exception& e, Convert convert)
{
    out << "code = " << e.GetCode();
    if (!e.GetMessage().empty())
        out << "; developer-speak message = '" << convert(e.GetMessage()) << "'";
    if (!e.GetSourceFile().empty())
        out << "; source file = " << convert(e.GetSourceFile());
    if (e.GetLine() > 0)
        out << "; line number = " << e.GetLine();
    const std::wstring localized = e.GetLocalizedMessage();
    if (!localized.empty())
        out << "; localized Message = '" << convert(localized) << "'";
}

} // namespace

GLIB_Exception::GLIB_Exception() = default;

GLIB_Exception::GLIB_Exception(int code, const char* message, const char* file, int line)
    : m_Code(code), m_Message(Widen(message)), m_File(Widen(file)), m_Line(line)
{
}

GLIB_Exception::GLIB_Exception(int code, const std::string& message, const char* file, int line)
    : m_Code(code), m_Message(GLIB_NarrowToWide(message)), m_File(Widen(file)), m_Line(line)
{
}

GLIB_Exception::GLIB_Exception(int code, const wchar_t* message, const char* file, int line)
    : m_Code(code), m_Message(Copy(message)), m_File(Widen(file)), m_Line(line)
{
}

GLIB_Exception::GLIB_Exception(int code, const std::wstring& message, const char* file, int line)
    : m_Code(code), m_Message(message), m_File(Widen(file)), m_Line(line)
{
}

GLIB_Exception::GLIB_Exception(int code, const GLIB_StringArray& parameters, const char* message,
                               const char* file, int line)
    : GLIB_Exception(code, message, file, line)
{
    for (const std::string& p : parameters)
        m_Parameters.push_back(GLIB_NarrowToWide(p));
}

GLIB_Exception::GLIB_Exception(int code, const GLIB_StringList& parameters, const char* message,
                               const char* file, int line)
    : GLIB_Exception(code, message, file, line)
{
    for (const std::string& p : parameters)
        m_Parameters.push_back(GLIB_NarrowToWide(p));
}

GLIB_Exception::GLIB_Exception(int code, const GLIB_WStringArray& parameters, const wchar_t* message,
                               const char* file, int line)
    : GLIB_Exception(code, message, file, line)
{
    m_Parameters = parameters;
}

GLIB_Exception::GLIB_Exception(int code, const GLIB_WStringList& parameters, const wchar_t* message,
                               const char* file, int line)
    : GLIB_Exception(code, message, file, line)
{
    m_Parameters.assign(parameters.begin(), parameters.end());
}

GLIB_Exception::GLIB_Exception(const GLIB_Exception& other) = default;

GLIB_Exception& GLIB_Exception::operator=(const GLIB_Exception& other)
{
    if (this != &other)
    {
        m_Code = other.m_Code;
        m_Message = other.m_Message;
        m_File = other.m_File;
        m_Line = other.m_Line;
        m_Parameters = other.m_Parameters;
    }
    return *this;
}

GLIB_Exception::~GLIB_Exception() = default;

const wchar_t* GLIB_Exception::GetMessageText() const
{
    return m_Message.c_str();
}

std::string GLIB_Exception::GetNarrowMessage() const
{
    return GLIB_WideToNarrow(m_Message);
}

std::wstring GLIB_Exception::GetMessage() const
{
    return m_Message;
}

void GLIB_Exception::DescribeWide(std::wostream& out) const
{
    WriteDescription(out, *this, [](const std::wstring& text) -> const std::wstring& { return text; });
}

void GLIB_Exception::Describe(std::ostream& out) const
{
    WriteDescription(out, *this, [](const std::wstring& text) { return GLIB_WideToNarrow(text); });
}

void GLIB_Exception::SetCode(int code)
{
    if (code == m_Code)
        return;
    m_Code = code;
    m_Message.clear();
    m_Parameters.clear();
}

void GLIB_Exception::SetCodeAndMessage(int code, const char* message)
{
    SetCodeAndMessage(code, Widen(message).c_str());
}

void GLIB_Exception::SetCodeAndMessage(int code, const wchar_t* message)
{
    m_Message = Copy(message);
    if (code != m_Code)
    {
        m_Code = code;
        m_Parameters.clear();
    }
}

void GLIB_Exception::SetMessage(const char* message)
{
    m_Message = Widen(message);
}

void GLIB_Exception::SetMessage(const wchar_t* message)
{
    m_Message = Copy(message);
}

void GLIB_Exception::SetParameter(unsigned index, const char* text)
{
    SetParameter(index, Widen(text));
}

void GLIB_Exception::SetParameter(unsigned index, const wchar_t* text)
{
    SetParameter(index, Copy(text));
}

void GLIB_Exception::SetParameter(unsigned index, const std::string& text)
{
    SetParameter(index, GLIB_NarrowToWide(text));
}

void GLIB_Exception::SetParameter(unsigned index, const std::wstring& text)
{
    if (index >= m_Parameters.size())
        m_Parameters.resize(std::size_t(index) + 1);
    m_Parameters[index] = text;
}

std::wstring GLIB_Exception::GetParameter(unsigned index) const
{
    return index < m_Parameters.size() ? m_Parameters[index] : std::wstring();
}

GLIB_WStringList GLIB_Exception::GetParameterList() const
{
    return GLIB_WStringList(m_Parameters.begin(), m_Parameters.end());
}

std::wstring GLIB_Exception::GetLocalizedMessage() const
{
    return GLIB_FormatUserMessage(m_Code, m_Parameters);
}

std::ostream& GLIB_WriteException(std::ostream& out, const GLIB_Exception& exception)
{
    exception.Describe(out);
    return out;
}

std::wostream& GLIB_WriteExceptionWide(std::wostream& out, const GLIB_Exception& exception)
{
    exception.DescribeWide(out);
    return out;
}
