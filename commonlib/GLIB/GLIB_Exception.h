#pragma once

#include "GLIB/GLIB_Types.h"

#include <iosfwd>
#include <string>

// Root of the exception family. Carries a seven-digit code (module block and
// number), a developer message, the source file and line of the throw site and
// text parameters from which the user-message formatter builds a localized
// text. Narrow texts are widened from the Windows-1252 code page; a null text
// counts as empty.
//
// Throw as: throw GLIB_Exception(1125003, stream.str().c_str(), __FILE__, __LINE__);
// Modules throw GLIB_DerivedException<Tag_XXXX_Exception> (below).
class GLIB_Exception
{
public:
    GLIB_Exception();
    GLIB_Exception(int code, const char* message, const char* file, int line);
    GLIB_Exception(int code, const std::string& message, const char* file, int line);
    GLIB_Exception(int code, const wchar_t* message, const char* file, int line);
    GLIB_Exception(int code, const std::wstring& message, const char* file, int line);
    GLIB_Exception(int code, const GLIB_StringArray& parameters, const char* message,
                   const char* file, int line);
    GLIB_Exception(int code, const GLIB_StringList& parameters, const char* message,
                   const char* file, int line);
    GLIB_Exception(int code, const GLIB_WStringArray& parameters, const wchar_t* message,
                   const char* file, int line);
    GLIB_Exception(int code, const GLIB_WStringList& parameters, const wchar_t* message,
                   const char* file, int line);
    GLIB_Exception(const GLIB_Exception& other);
    GLIB_Exception& operator=(const GLIB_Exception& other);
    virtual ~GLIB_Exception();

    // The developer message as a zero-terminated wide text (never null).
    virtual const wchar_t* GetMessageText() const;
    virtual std::string GetNarrowMessage() const;
    virtual std::wstring GetMessage() const;
    // "code = N; developer-speak message = '...'; source file = F;
    //  line number = L; localized Message = '...'", parts left out when empty.
    virtual void DescribeWide(std::wostream& out) const;
    virtual void Describe(std::ostream& out) const;

    int GetCode() const { return m_Code; }
    int GetLine() const { return m_Line; }
    std::wstring GetSourceFile() const { return m_File; }

    // A new code clears message and parameters; the same code changes nothing.
    void SetCode(int code);
    // Stores the message; a new code also clears the parameters.
    void SetCodeAndMessage(int code, const char* message);
    void SetCodeAndMessage(int code, const wchar_t* message);
    void SetMessage(const char* message);
    void SetMessage(const wchar_t* message);

    // Grows the parameter array to index + 1 entries when needed.
    void SetParameter(unsigned index, const char* text);
    void SetParameter(unsigned index, const wchar_t* text);
    void SetParameter(unsigned index, const std::string& text);
    void SetParameter(unsigned index, const std::wstring& text);

    unsigned GetParameterCount() const { return static_cast<unsigned>(m_Parameters.size()); }
    // Empty when the index is out of range.
    std::wstring GetParameter(unsigned index) const;
    GLIB_WStringArray GetParameters() const { return m_Parameters; }
    GLIB_WStringList GetParameterList() const;

    // The current user-message formatter applied to code and parameters.
    std::wstring GetLocalizedMessage() const;

private:
    int m_Code = 0;
    std::wstring m_Message;
    std::wstring m_File;
    int m_Line = 0;
    GLIB_WStringArray m_Parameters;
};

std::ostream& GLIB_WriteException(std::ostream& out, const GLIB_Exception& exception);
std::wostream& GLIB_WriteExceptionWide(std::wostream& out, const GLIB_Exception& exception);

#include "GLIB/GLIB_DerivedException.h"
