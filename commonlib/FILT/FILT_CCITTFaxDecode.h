// Decoder of CCITT Group 3 (one- and two-dimensional) and Group 4 fax data
// into rows of packed 1-bit samples.
#pragma once

#include "FILT/FILT_Filter.h"

#include <cstdint>
#include <string>
#include <vector>

class FILT_CCITTFaxDecode : public FILT_Filter
{
public:
    FILT_CCITTFaxDecode();
    ~FILT_CCITTFaxDecode() override;

    // Prepares one image (or one strip of one). K < 0 is Group 4, K = 0 Group
    // 3 one-dimensional, K > 0 Group 3 mixed. Rows counts only when
    // endOfBlock is false. False (and the reason in GetMessageText) when the
    // parameters cannot describe an image.
    bool SetParameters(int k, bool endOfLine, bool encodedByteAlign, bool endOfBlock, bool blackIs1, int rows,
                       int columns, bool rowOutput = true, bool saveReferenceLines = false, int stripNumber = 0,
                       int stripCount = 0, bool firstStrip = true);

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

    // The last warning or parameter failure; empty when there is none.
    const char* GetMessageText() const { return m_message.c_str(); }
    // Rows decoded so far.
    int GetRowsDecoded() const { return m_rowsDone; }

private:
    enum State
    {
        kTwoDimensional = 0,
        kTag = 2,
        kRunLength = 3,
        kWriteRow = 5,
        kDone = 6
    };

    enum class Read
    {
        kCode,      // a code was read
        kEOL,       // an end of line was read
        kInvalid,   // the bits are no code
        kNeedMore,  // more input is needed
        kEnd        // the data has ended
    };

    struct Reader;
    // A decoding failure on its way out of ProcessBytes, which accounts the
    // input and output before raising it.
    struct PendingError
    {
        std::string text;
    };
    struct StripSave
    {
        bool valid = false;
        uint64_t bits = 0;
        int bitCount = 0;
        int twoDAllowed = 0;
        std::vector<int> referenceLine;
    };

    void DecodeTwoDimensionalFast(Reader& reader);
    Read ReadRunCode(Reader& reader, int& run, int& kind);
    Read ReadModeCode(Reader& reader, int& mode);
    Read ReadZeroRun(Reader& reader, int eolZeros);
    void AddChange(int position);
    void FinishRow(Reader& reader);
    void BuildRow();
    bool WriteRow(FILT_FilterBuffer& output);
    void StartNextRow();
    void EndImage();
    void EndOfData();
    void SaveStrip();
    void HandleEOL(bool runLengthMode);
    [[noreturn]] void Fail(const std::string& text);

    // parameters
    int m_k = -1;
    bool m_endOfLine = false;
    bool m_encodedByteAlign = false;
    bool m_endOfBlock = true;
    bool m_blackIs1 = false;
    int m_rows = 0;
    int m_columns = 1728;
    bool m_rowOutput = true;
    bool m_saveReferenceLines = false;
    int m_stripNumber = 0;
    int m_stripCount = 0;
    bool m_firstStrip = true;
    int m_paddedColumns = 1728;

    // lines: ascending change positions, then the tail
    std::vector<int> m_coding;
    std::vector<int> m_reference;
    int m_codingCount = 0;
    size_t m_refIndex = 0;
    std::vector<uint8_t> m_row;
    size_t m_rowWritten = 0;

    // decoding state
    int m_state = kTwoDimensional;
    uint64_t m_bits = 0;    // bits taken from the input and not yet used, left-aligned
    int m_bitCount = 0;
    uint64_t m_bitsUsed = 0;
    int m_zeros = 0;        // zero bits of an end of line being read
    int m_a0 = -1;
    int m_color = 0;        // 0 white, 1 black
    int m_rowsDone = 0;
    int m_eolCount = 0;
    int m_twoDAllowed = 0;
    bool m_rowIs2D = false;
    int m_horizontalRuns = 0;
    bool m_alignRows = false;
    bool m_tooWide = false;
    int m_foundColumns = 0;
    bool m_bitsAtEnd = false;
    bool m_stripSavePending = false;

    std::string m_message;
    bool m_strict = false;
    bool m_deferredError = false;
    std::string m_deferredMessage;

    std::vector<StripSave> m_strips;
};
