#include "FILT/FILT_PredictEncode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_Memory.h"
#include "FILT/iFILT_PredictorRows.h"

#include <cstring>
#include <utility>

namespace {
enum State { kStart = 0, kNextRow = 1, kTypeByte = 2, kEmit = 3, kAtEnd = 4 };

bool IsPng(int predictor)
{
    return predictor >= 10 && predictor <= 15;
}

// Rows of the block: incoming, then previous where the predictor needs it,
// then the output rows.
size_t RowCount(int predictor)
{
    switch (predictor) {
    case 1:
    case 10:
        return 1;
    case 2:
    case 11:
        return 2;
    case 15:
        return 6;
    default:
        return 3;
    }
}
} // namespace

FILT_PredictEncode::~FILT_PredictEncode()
{
    FILT_FreeBytes(m_block);
}

const char* FILT_PredictEncode::GetName() const
{
    return "FILT_PredictEncode";
}

void FILT_PredictEncode::SetUp()
{
    if (m_predictor != 1 && m_predictor != 2 && !IsPng(m_predictor)) {
        const std::string text = FILT_FormatMessage(FILT_Text::kUnrecognizedPredictionFormat, m_predictor);
        FILT_LogMessage(2, text, __FILE__, __LINE__);
        FILT_ThrowError(FILT_kErrPredictEncode, text, __FILE__, __LINE__);
    }
    iFILT_PredictorRows::Geometry g;
    std::string error;
    if (!iFILT_PredictorRows::ComputeGeometry(m_columns, m_colors, m_bitsPerComponent, g, error))
        FILT_ThrowError(FILT_kErrPredictEncode, error, __FILE__, __LINE__);
    if (m_predictor == 2)
        iFILT_PredictorRows::CheckTiffBits(m_bitsPerComponent, __FILE__, __LINE__);
    m_bytesPerPixel = g.bytesPerPixel;
    m_rowLength = g.rowLength;

    const size_t rows = RowCount(m_predictor);
    if (m_blockSize < rows * m_rowLength) {
        FILT_FreeBytes(m_block);
        m_block = nullptr;
        m_blockSize = 0;
        m_block = FILT_AllocateBytes(rows * m_rowLength, __LINE__, __FILE__);
        m_blockSize = rows * m_rowLength;
    }
    m_incoming = m_block;
    m_previous = nullptr;
    uint8_t* next = m_block + m_rowLength;
    if (m_predictor >= 12) {
        m_previous = next;
        std::memset(m_previous, 0, m_rowLength);
        next += m_rowLength;
    }
    for (uint8_t*& row : m_outRows)
        row = nullptr;
    const size_t outputs = m_predictor == 15 ? 4 : (rows - (next - m_block) / m_rowLength);
    for (size_t i = 0; i < outputs; ++i)
        m_outRows[i] = next + i * m_rowLength;

    switch (m_predictor) {
    case 10:
    case 15:
        m_rowType = 0;
        break;
    case 11:
    case 12:
    case 13:
    case 14:
        m_rowType = m_predictor - 10;
        break;
    default:
        m_rowType = -1;
    }
    m_gatherer.SetStorage(m_incoming, m_rowLength, false);
}

uint8_t* FILT_PredictEncode::EncodeRow(size_t n)
{
    using namespace iFILT_PredictorRows;
    switch (m_predictor) {
    case 1:
    case 10:
        return m_incoming;
    case 2: {
        const size_t samples = static_cast<size_t>(m_colors) * static_cast<size_t>(m_columns);
        EncodeTiff(m_incoming, m_outRows[0], n, m_bitsPerComponent, m_colors, samples);
        return m_outRows[0];
    }
    case 15: {
        // Sub, Up, Average, Paeth in this order; ties keep the earlier one.
        EncodePng(1, m_incoming, m_previous, m_outRows[0], n, m_bytesPerPixel);
        uint64_t best = Score(m_outRows[0], n, UINT64_MAX);
        int bestIndex = 0;
        for (int i = 1; i < 4; ++i) {
            EncodePng(i + 1, m_incoming, m_previous, m_outRows[i], n, m_bytesPerPixel);
            const uint64_t score = Score(m_outRows[i], n, best);
            if (score < best) {
                best = score;
                bestIndex = i;
            }
        }
        m_rowType = bestIndex + 1;
        return m_outRows[bestIndex];
    }
    default:
        EncodePng(m_rowType, m_incoming, m_previous, m_outRows[0], n, m_bytesPerPixel);
        return m_outRows[0];
    }
}

void FILT_PredictEncode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    for (;;) {
        if (input.IsExhausted() && !input.IsEndOfData())
            return;

        switch (m_state) {
        case kStart:
            SetUp();
            m_state = kNextRow;
            break;

        case kNextRow: {
            m_gatherer.MoveFrom(input);
            const size_t gathered = m_gatherer.DataAvailable();
            const bool atEnd = input.IsExhausted() && input.IsEndOfData();
            if (gathered == 0 && atEnd) {
                m_state = kAtEnd;
                break;
            }
            if (gathered < m_rowLength && !atEnd)
                break;
            uint8_t* row = EncodeRow(gathered);
            m_emitter.SetStorage(row, m_rowLength, false);
            m_emitter.Produce(gathered);
            m_state = IsPng(m_predictor) ? kTypeByte : kEmit;
            break;
        }

        case kTypeByte:
            if (output.IsFull())
                return;
            *output.GetWritePos() = static_cast<uint8_t>(m_rowType);
            output.Produce(1);
            m_state = kEmit;
            break;

        case kEmit:
            if (output.IsFull())
                return;
            m_emitter.MoveTo(output);
            if (m_emitter.IsExhausted()) {
                if (m_previous != nullptr)
                    std::swap(m_incoming, m_previous);
                m_gatherer.SetStorage(m_incoming, m_rowLength, false);
                m_state = kNextRow;
            }
            break;

        case kAtEnd:
            output.SetEndOfData(true);
            return;

        default:
            FILT_LogFatal("FILT_PredictEncode: Unknown state: " + std::to_string(m_state), __FILE__, __LINE__);
        }
    }
}
