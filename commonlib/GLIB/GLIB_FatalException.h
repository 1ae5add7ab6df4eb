#pragma once

#include <iosfwd>
#include <string>

// Thrown after a FATAL log message and by a failed assertion; holds the text
// that made the state fatal. A plain value with no base class: guards that
// must stop every exception need a catch (...) clause to see it.
class GLIB_FatalException
{
public:
    explicit GLIB_FatalException(const std::wstring& text) : m_Text(text) {}
    explicit GLIB_FatalException(const wchar_t* text) : m_Text(text ? text : L"") {}

    const std::wstring& GetText() const { return m_Text; }

private:
    std::wstring m_Text;
};

std::ostream& GLIB_WriteFatalException(std::ostream& out, const GLIB_FatalException& exception);
std::wostream& GLIB_WriteFatalExceptionWide(std::wostream& out, const GLIB_FatalException& exception);
