#pragma once
// Collector of the optional-content validation messages, bound to a caller's
// text (which may be absent). Each message starts on its own line; when the
// collector goes away the collected text replaces the caller's text.

#include <ostream>
#include <string>

#include "GLIB/GLIB_OStringStream.h"

class iCPDF_OCReport {
public:
    explicit iCPDF_OCReport(std::string* target) : m_Target(target) {}
    iCPDF_OCReport(const iCPDF_OCReport&) = delete;
    iCPDF_OCReport& operator=(const iCPDF_OCReport&) = delete;
    ~iCPDF_OCReport();

    // Starts a new message with the given text and returns the stream for the rest.
    std::ostream& AddMessage(const std::string& text);
    bool IsEmpty() const { return m_Empty; }

private:
    std::string* m_Target;
    GLIB_OStringStream m_Text;
    bool m_Empty = true;
};
