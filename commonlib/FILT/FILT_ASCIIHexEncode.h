#pragma once
// Writes every input byte as two lowercase hexadecimal digits, in lines of a
// set number of input bytes separated by a line break, and an end marker
// after the last digit.
#include "FILT/FILT_Filter.h"

#include <string>

class FILT_ASCIIHexEncode : public FILT_Filter {
public:
    FILT_ASCIIHexEncode() = default;

    // Parameters, set before the first ProcessBytes. Texts are cut to 10
    // characters.
    void SetEndMarker(const std::string& marker) { m_endMarker = marker.substr(0, 10); }
    void SetLineLength(unsigned bytesPerLine) { m_lineLength = bytesPerLine; }
    void SetLineBreak(const std::string& lineBreak) { m_lineBreak = lineBreak.substr(0, 10); }
    const std::string& GetEndMarker() const { return m_endMarker; }
    unsigned GetLineLength() const { return m_lineLength; }
    const std::string& GetLineBreak() const { return m_lineBreak; }

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    unsigned m_column = 0;
    std::string m_endMarker;
    unsigned m_lineLength = 40;
    std::string m_lineBreak = "\r\n";
    int m_state = 0;
};
