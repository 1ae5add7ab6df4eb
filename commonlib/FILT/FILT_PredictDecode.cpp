#include "FILT/FILT_PredictDecode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_Memory.h"
#include "FILT/iFILT_PredictorRows.h"

#include "GLIB/GLIB_OStringStream.h"

#include <cstring>
#include <utility>

namespace {
enum State { kStart = 0, kNextRow = 1, kGather = 2, kEmit = 3, kAtEnd = 4, kError = 5 };

bool IsPng(int predictor)
{
    return predictor >= 10 && predictor <= 15;
}
} // namespace

FILT_PredictDecode::~FILT_PredictDecode()
{
    FILT_FreeBytes(m_block);
}

const char* FILT_PredictDecode::GetName() const
{
    return "FILT_PredictDecode";
}

void FILT_PredictDecode::Fail(const std::string& text, int line)
{
    // Damaged data: every later call fails the same way.
    m_state = kError;
    m_errorText = text;
    FILT_ThrowError(FILT_kErrPredictDecode, text, __FILE__, line);
}

void FILT_PredictDecode::SetUp()
{
    if (m_predictor != 1 && m_predictor != 2 && !IsPng(m_predictor))
        Fail(FILT_Text::kUnrecognizedPrediction + std::to_string(m_predictor), __LINE__);
    iFILT_PredictorRows::Geometry g;
    std::string error;
    if (!iFILT_PredictorRows::ComputeGeometry(m_columns, m_colors, m_bitsPerComponent, g, error))
        Fail(error, __LINE__);
    if (m_predictor == 2)
        iFILT_PredictorRows::CheckTiffBits(m_bitsPerComponent, __FILE__, __LINE__);
    m_bytesPerPixel = g.bytesPerPixel;
    m_rowLength = g.rowLength;

    const size_t rows = IsPng(m_predictor) ? 3 : 2;
    if (m_blockSize < rows * m_rowLength) {
        FILT_FreeBytes(m_block);
        m_block = nullptr;
        m_blockSize = 0;
        m_block = FILT_AllocateBytes(rows * m_rowLength, __LINE__, __FILE__);
        m_blockSize = rows * m_rowLength;
    }
    m_incoming = m_block;
    m_outRow = m_block + m_rowLength;
    m_previous = nullptr;
    if (rows == 3) {
        m_previous = m_block + 2 * m_rowLength;
        std::memset(m_previous, 0, m_rowLength);
    }
    m_rowType = IsPng(m_predictor) ? 0 : -1;
    m_gatherer.SetStorage(m_incoming, m_rowLength, false);
}

void FILT_PredictDecode::DecodeRow(const uint8_t* incoming, size_t n)
{
    if (m_predictor == 1) {
        std::memcpy(m_outRow, incoming, n);
    } else if (m_predictor == 2) {
        const size_t samples = static_cast<size_t>(m_colors) * static_cast<size_t>(m_columns);
        iFILT_PredictorRows::DecodeTiff(incoming, m_outRow, n, m_bitsPerComponent, m_colors, samples);
    } else {
        iFILT_PredictorRows::DecodePng(m_rowType, incoming, m_previous, m_outRow, n, m_bytesPerPixel);
    }
}

void FILT_PredictDecode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    for (;;) {
        if (m_state == kError)
            FILT_ThrowError(FILT_kErrPredictDecode, m_errorText, __FILE__, __LINE__);
        if (input.IsExhausted() && !input.IsEndOfData())
            return;
        const bool atEnd = input.IsExhausted() && input.IsEndOfData();

        switch (m_state) {
        case kStart:
            SetUp();
            m_state = kNextRow;
            break;

        case kNextRow:
            if (atEnd) {
                m_state = kAtEnd;
                break;
            }
            m_state = kGather;
            if (IsPng(m_predictor)) {
                const uint8_t type = *input.GetReadPos();
                input.Consume(1);
                if (type > 4) {
                    GLIB_OStringStream text;
                    text << FILT_Text::kUnrecognizedPNGCode << static_cast<unsigned>(type)
                         << FILT_Text::kPNGCodeOffset << input.StreamPosition();
                    Fail(text.str(), __LINE__);
                }
                m_rowType = type;
            }
            break;

        case kGather: {
            if (m_gatherer.IsExhausted() && input.DataAvailable() >= m_rowLength) {
                // The whole row is in the input: decode it from there.
                DecodeRow(input.GetReadPos(), m_rowLength);
                input.Consume(m_rowLength);
                m_emitter.SetStorage(m_outRow, m_rowLength, false);
                m_emitter.Produce(m_rowLength);
                m_state = kEmit;
                break;
            }
            m_gatherer.MoveFrom(input);
            const size_t gathered = m_gatherer.DataAvailable();
            const bool rowDone = gathered == m_rowLength || (input.IsExhausted() && input.IsEndOfData());
            if (!rowDone)
                break;
            DecodeRow(m_incoming, gathered);
            m_emitter.SetStorage(m_outRow, m_rowLength, false);
            m_emitter.Produce(gathered);
            m_state = kEmit;
            break;
        }

        case kEmit:
            if (output.IsFull())
                return;
            m_emitter.MoveTo(output);
            if (m_emitter.IsExhausted()) {
                if (m_previous != nullptr)
                    std::swap(m_outRow, m_previous);
                m_gatherer.SetStorage(m_incoming, m_rowLength, false);
                m_state = kNextRow;
            }
            break;

        case kAtEnd:
            output.SetEndOfData(true);
            return;

        default:
            FILT_LogFatal("FILT_PredictDecode: Unknown state: " + std::to_string(m_state), __FILE__, __LINE__);
        }
    }
}
