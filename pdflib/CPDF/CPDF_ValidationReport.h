#pragma once
// CPDF_ValidationReport: collects the messages of one validating check. The
// messages are separated by single line feeds; when the report ends, its text
// replaces the caller's report string (when one was given).

#include <ostream>
#include <string>

#include "GLIB/GLIB_OStringStream.h"

class CPDF_ValidationReport {
public:
    explicit CPDF_ValidationReport(std::string* target);
    ~CPDF_ValidationReport();
    CPDF_ValidationReport(const CPDF_ValidationReport&) = delete;
    CPDF_ValidationReport& operator=(const CPDF_ValidationReport&) = delete;

    // Starts a new message with the text; the rest of the message is written
    // to the returned stream.
    std::ostream& AddMessage(const std::string& start);
    std::string GetText() const { return m_Text.str(); }
    bool IsEmpty() const;

private:
    std::string* m_Target;
    GLIB_OStringStream m_Text;
    std::string::size_type m_Mark = 0;
};
