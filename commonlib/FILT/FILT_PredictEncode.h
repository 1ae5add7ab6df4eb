#pragma once
// Applies the row predictors of Flate encode parameters: 1 none, 2 TIFF
// horizontal differencing, 10 to 14 one PNG row filter for every row, 15 the
// best of Sub, Up, Average and Paeth for each row.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"

#include <cstddef>
#include <cstdint>

class FILT_PredictEncode : public FILT_Filter {
public:
    FILT_PredictEncode() = default;
    ~FILT_PredictEncode() override;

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
    uint8_t* EncodeRow(size_t n);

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
    uint8_t* m_previous = nullptr;
    uint8_t* m_outRows[4] = {};
};
