#ifndef XXAD_ERRORHANDLER_H
#define XXAD_ERRORHANDLER_H

#include <xercesc/sax/ErrorHandler.hpp>

// Sends the parser's warnings and errors to the log (with line and column)
// and remembers which kinds were seen. Never throws: the parse goes on as far
// as the parser goes.
class XXAD_ErrorHandler : public xercesc::ErrorHandler {
public:
    XXAD_ErrorHandler() = default;
    ~XXAD_ErrorHandler() override;

    void warning(const xercesc::SAXParseException& e) override;
    void error(const xercesc::SAXParseException& e) override;
    void fatalError(const xercesc::SAXParseException& e) override;
    void resetErrors() override;

    bool SawWarning() const noexcept { return m_warning; }
    bool SawError() const noexcept { return m_error; }
    bool SawFatalError() const noexcept { return m_fatal; }

private:
    bool m_warning = false;
    bool m_error = false;
    bool m_fatal = false;
};

#endif
