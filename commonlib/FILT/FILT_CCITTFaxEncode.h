// Encoder of rows of packed 1-bit samples into CCITT Group 3 one-dimensional
// (K = 0), Group 3 mixed (K > 0) or Group 4 (K < 0) fax data.
#pragma once

#include "FILT/FILT_Filter.h"

#include <cstdint>
#include <string>
#include <vector>

class FILT_CCITTFaxEncode : public FILT_Filter
{
public:
    FILT_CCITTFaxEncode();
    ~FILT_CCITTFaxEncode() override;

    // Prepares one image of `rows` rows of `columns` samples, most significant
    // bit first, each row padded to whole bytes. False (the reason in
    // GetMessageText) when rows is below 1 or columns below 1.
    bool SetParameters(int k, bool endOfLine, bool encodedByteAlign, bool endOfBlock, bool blackIs1, int rows,
                       int columns);

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

    const char* GetMessageText() const { return m_message.c_str(); }

private:
    enum State
    {
        kNotSetUp = 0,
        kReadRow = 1,
        kEndOfRow = 4,
        kDone = 5
    };

    bool SetUp();
    void FindChanges(const uint8_t* row);
    void EncodeTwoDimensional();
    void EncodeOneDimensional();
    void EndOfRowStep();
    void PutBits(uint32_t bits, int length);
    void PutRun(bool black, int run);
    void PutEOL(bool withTag, bool tag);
    void PadToByte();

    int m_k = -1;
    bool m_endOfLine = false;
    bool m_encodedByteAlign = false;
    bool m_endOfBlock = true;
    bool m_blackIs1 = false;
    int m_rows = 0;
    int m_columns = 1728;

    int m_state = kNotSetUp;
    int m_rowsLeft = 0;
    int m_rowsUntil1D = 0;
    bool m_next1D = true;

    // lines: ascending change positions, then copies of the width and a sentinel
    std::vector<int> m_coding;
    std::vector<int> m_reference;
    std::vector<uint8_t> m_row;
    size_t m_rowHave = 0;

    // coded bytes not yet handed out, and the bits of the byte being built
    std::vector<uint8_t> m_pending;
    size_t m_pendingOut = 0;
    uint64_t m_bits = 0;
    int m_bitCount = 0;

    std::string m_message;
};
