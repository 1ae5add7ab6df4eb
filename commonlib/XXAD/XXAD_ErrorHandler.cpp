#include "XXAD/XXAD_ErrorHandler.h"

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"

#include <string>

#include <xercesc/sax/SAXParseException.hpp>

namespace {

// The parser's UTF-16 text as narrow text.
std::string Narrow(const XMLCh* text)
{
    std::wstring wide;
    for (const XMLCh* p = text; p && *p; ++p) {
        char32_t c = static_cast<char16_t>(*p);
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(p[1]) - 0xDC00);
            ++p;
        }
        wide.push_back(static_cast<wchar_t>(c));
    }
    return GLIB_WideToNarrow(wide);
}

std::string Describe(const char* lead, const xercesc::SAXParseException& e)
{
    return lead + Narrow(e.getMessage()) + ": line #" + std::to_string(e.getLineNumber()) + ", column #" +
           std::to_string(e.getColumnNumber()) + "(public ID = \"" + Narrow(e.getPublicId()) + "\"; systemID = \"" +
           Narrow(e.getSystemId());
}

} // namespace

XXAD_ErrorHandler::~XXAD_ErrorHandler() = default;

void XXAD_ErrorHandler::warning(const xercesc::SAXParseException& e)
{
    m_warning = true;
    GLIB_LogMessage(GLIB_LOG_WARNING, Describe("From Xerces ", e).c_str(), __FILE__, __LINE__);
}

void XXAD_ErrorHandler::error(const xercesc::SAXParseException& e)
{
    m_error = true;
    GLIB_LogMessage(GLIB_LOG_ERROR, Describe("From Xerces ", e).c_str(), __FILE__, __LINE__);
}

void XXAD_ErrorHandler::fatalError(const xercesc::SAXParseException& e)
{
    m_fatal = true;
    GLIB_LogMessage(GLIB_LOG_ERROR, Describe("Fatal Error From Xerces", e).c_str(), __FILE__, __LINE__);
}

void XXAD_ErrorHandler::resetErrors()
{
    m_warning = m_error = m_fatal = false;
}
