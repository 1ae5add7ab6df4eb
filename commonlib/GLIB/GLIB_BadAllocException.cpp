#include "GLIB/GLIB_BadAllocException.h"

#include "GLIB/GLIB_TextConversion.h"

#include <ostream>

GLIB_BadAllocException::~GLIB_BadAllocException() = default;

const char* GLIB_BadAllocException::what() const noexcept
{
    return "bad allocation";
}

void GLIB_BadAllocException::Describe(std::ostream& out) const
{
    out << "size : " << m_Size << " " << "file : " << (m_File ? m_File : "") << " "
        << "line : " << m_Line << " " << "\n";
}

void GLIB_BadAllocException::DescribeWide(std::wostream& out) const
{
    std::wstring file = GLIB_NarrowToWide(m_File);
    if (file.size() > 255)
        file.resize(255);
    out << L"size : " << m_Size << L" " << L"file : " << file << L" "
        << L"line : " << m_Line << L" " << L"\n";
}

std::ostream& GLIB_WriteBadAlloc(std::ostream& out, const GLIB_BadAllocException& exception)
{
    exception.Describe(out);
    return out;
}

std::wostream& GLIB_WriteBadAllocWide(std::wostream& out, const GLIB_BadAllocException& exception)
{
    exception.DescribeWide(out);
    return out;
}
