#include "testsupport/VX_LogCapture.h"

#include "GLIB/GLIB_TextConversion.h"

namespace {
VX_LogCapture* g_Current = nullptr;
}

std::string VX_LogLine::Format() const
{
    return std::string(GLIB_LogLevelName(level)) + ": " + file + "(" + std::to_string(line) +
           "): " + GLIB_WideToNarrow(text);
}

VX_LogCapture::VX_LogCapture() : m_PreviousCapture(g_Current)
{
    g_Current = this;
    m_PreviousHandler = GLIB_SetLogHandler(&VX_LogCapture::Handler);
}

VX_LogCapture::~VX_LogCapture()
{
    GLIB_SetLogHandler(m_PreviousHandler);
    g_Current = m_PreviousCapture;
}

std::vector<std::string> VX_LogCapture::Formatted() const
{
    std::vector<std::string> out;
    for (const VX_LogLine& line : m_Lines)
        out.push_back(line.Format());
    return out;
}

std::vector<std::string> VX_LogCapture::Texts() const
{
    std::vector<std::string> out;
    for (const VX_LogLine& line : m_Lines)
        out.push_back(GLIB_WideToNarrow(line.text));
    return out;
}

void VX_LogCapture::Handler(unsigned level, const wchar_t* text, const char* file, int line)
{
    if (g_Current)
        g_Current->m_Lines.push_back(VX_LogLine{level, text ? text : L"", file ? file : "", line});
}
