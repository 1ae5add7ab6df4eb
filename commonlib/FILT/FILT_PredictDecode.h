#pragma once
// Undoes the row predictors of Flate and LZW decode parameters: 1 none,
// 2 TIFF horizontal differencing, 10 to 15 the PNG row filters (each row
// carries its own type byte). Works row by row in one preallocated block.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>

class FILT_PredictDecode : public FILT_Filter {
public:
    FILT_PredictDecode() = default;
    ~FILT_PredictDecode() override;

    // Parameters, set before the first ProcessBytes.
    void SetPredictor(int predictor) { m_predictor = predictor; }
    void SetColumns(int columns) { m_columns = columns; }
    void SetColors(int colors) { m_colors = colors; }
    void SetBitsPerComponent(int bits) { m_bitsPerComponent = bits; }
    int GetPredictor() const { return m_predictor; }
    int GetColumns() const { return m_columns; }
    int GetColors() const { return m_colors; }
    int GetBitsPerComponent() const { return m_bitsPerComponent; }

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    void SetUp();
    void DecodeRow(const uint8_t* incoming, size_t n);
    [[noreturn]] void Fail(const std::string& text, int line);

    int m_predictor = 1;
    int m_columns = 1;
    int m_colors = 1;
    int m_bitsPerComponent = 8;

    int m_state = 0;
    int m_rowType = -1;
    size_t m_bytesPerPixel = 0;
    size_t m_rowLength = 0;
    uint8_t* m_block = nullptr;
    size_t m_blockSize = 0;
    FILT_FilterBuffer m_gatherer;
    FILT_FilterBuffer m_emitter;
    uint8_t* m_incoming = nullptr;
    uint8_t* m_outRow = nullptr;
    uint8_t* m_previous = nullptr;
    std::string m_errorText;
};
