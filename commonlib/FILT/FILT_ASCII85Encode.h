#pragma once
// Writes every group of 4 bytes, read as a 32-bit big-endian number, as 5
// base-85 digits "!".."u" ("z" for four zero bytes), a short last group as
// its first k + 1 digits, and an end marker ("~>" unless changed), in lines
// of a set number of characters.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_TupleBufferR.h"

#include <string>

class FILT_ASCII85Encode : public FILT_Filter {
public:
    FILT_ASCII85Encode();

    // Parameters, set before the first ProcessBytes. Texts are cut to 10
    // characters.
    void SetEndMarker(const std::string& marker) { m_endMarker = marker.substr(0, 10); }
    void SetLineLength(unsigned characters) { m_lineLength = characters; }
    void SetLineBreak(const std::string& lineBreak) { m_lineBreak = lineBreak.substr(0, 10); }
    const std::string& GetEndMarker() const { return m_endMarker; }
    unsigned GetLineLength() const { return m_lineLength; }
    const std::string& GetLineBreak() const { return m_lineBreak; }

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    FILT_TupleBufferR m_reader;
    unsigned m_column = 0;
    std::string m_endMarker = "~>";
    unsigned m_lineLength = 80;
    std::string m_lineBreak = "\r\n";
    int m_state = 0;
};
