#include "FILT/FILT_CCITTFaxEncode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/iFILT_CCITTFaxTables.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
constexpr int kTailCopies = 5;
constexpr int kSentinel = -2;
constexpr uint32_t kEOL = 0x001;  // eleven zero bits and a one
constexpr int kEOLLength = 12;
}  // namespace

FILT_CCITTFaxEncode::FILT_CCITTFaxEncode() = default;

FILT_CCITTFaxEncode::~FILT_CCITTFaxEncode() = default;

const char* FILT_CCITTFaxEncode::GetName() const
{
    return "FILT_CCITTFaxEncode";
}

bool FILT_CCITTFaxEncode::SetParameters(int k, bool endOfLine, bool encodedByteAlign, bool endOfBlock,
                                        bool blackIs1, int rows, int columns)
{
    m_k = k;
    m_endOfLine = endOfLine;
    m_encodedByteAlign = encodedByteAlign;
    m_endOfBlock = endOfBlock;
    m_blackIs1 = blackIs1;
    m_rows = rows;
    m_columns = columns;
    m_state = kNotSetUp;
    return SetUp();
}

bool FILT_CCITTFaxEncode::SetUp()
{
    if (m_rows < 1)
    {
        m_message = FILT_Text::kCCITTEncodeRows;
        return false;
    }
    if (m_columns < 1 || m_columns > (1 << 28))
    {
        m_message = "Must specify positive Columns";
        return false;
    }
    try
    {
        const size_t capacity = static_cast<size_t>(m_columns) + 2 + kTailCopies + 1;
        m_coding.assign(capacity, 0);
        m_reference.assign(capacity, 0);
        m_row.assign((static_cast<size_t>(m_columns) + 7) / 8, 0);
    }
    catch (const std::bad_alloc&)
    {
        m_message = "FILT_CCittFaxEncode error : Out of memory";
        return false;
    }
    for (int i = 0; i < kTailCopies; ++i)
        m_reference[static_cast<size_t>(i)] = m_columns;
    m_reference[kTailCopies] = kSentinel;
    m_rowsLeft = m_rows;
    m_rowHave = 0;
    m_pending.clear();
    m_pendingOut = 0;
    m_bits = 0;
    m_bitCount = 0;
    m_rowsUntil1D = m_k;
    m_next1D = true;
    m_message.clear();
    m_state = m_k > 0 ? kEndOfRow : kReadRow;
    return true;
}

void FILT_CCITTFaxEncode::PutBits(uint32_t bits, int length)
{
    m_bits = (m_bits << length) | bits;
    m_bitCount += length;
    while (m_bitCount >= 8)
    {
        m_bitCount -= 8;
        m_pending.push_back(static_cast<uint8_t>(m_bits >> m_bitCount));
    }
    m_bits &= (1ULL << m_bitCount) - 1;
}

void FILT_CCITTFaxEncode::PadToByte()
{
    if (m_bitCount > 0)
        PutBits(0, 8 - m_bitCount);
}

void FILT_CCITTFaxEncode::PutRun(bool black, int run)
{
    while (run >= 2560)
    {
        const iFILT_CCITTCode code = iFILT_CCITTFaxTables::MakeUp(black, 2560);
        PutBits(code.bits, code.length);
        run -= 2560;
    }
    if (run >= 64)
    {
        const iFILT_CCITTCode code = iFILT_CCITTFaxTables::MakeUp(black, run / 64 * 64);
        PutBits(code.bits, code.length);
        run %= 64;
    }
    const iFILT_CCITTCode code = iFILT_CCITTFaxTables::Terminating(black, run);
    PutBits(code.bits, code.length);
}

void FILT_CCITTFaxEncode::PutEOL(bool withTag, bool tag)
{
    PutBits(kEOL, kEOLLength);
    if (withTag)
        PutBits(tag ? 1 : 0, 1);
}

void FILT_CCITTFaxEncode::FindChanges(const uint8_t* row)
{
    // Bits are turned into "1 is black"; changes in the pad bits are dropped,
    // which folds them onto the width.
    const uint8_t flip = m_blackIs1 ? 0x00 : 0xFF;
    const size_t bytes = m_row.size();
    size_t count = 0;
    int color = 0;
    for (size_t i = 0; i < bytes; ++i)
    {
        const uint8_t black = static_cast<uint8_t>(row[i] ^ flip);
        if (black == (color ? 0xFF : 0x00))
            continue;
        const int base = static_cast<int>(i * 8);
        for (int bit = 0; bit < 8; ++bit)
        {
            const int position = base + bit;
            if (position >= m_columns)
                break;
            const int value = (black >> (7 - bit)) & 1;
            if (value != color)
            {
                m_coding[count++] = position;
                color = value;
            }
        }
    }
    for (int i = 0; i < kTailCopies; ++i)
        m_coding[count + static_cast<size_t>(i)] = m_columns;
    m_coding[count + kTailCopies] = kSentinel;
}

void FILT_CCITTFaxEncode::EncodeOneDimensional()
{
    int previous = 0;
    bool black = false;
    for (size_t i = 0; m_coding[i] < m_columns; ++i)
    {
        PutRun(black, m_coding[i] - previous);
        previous = m_coding[i];
        black = !black;
    }
    PutRun(black, m_columns - previous);
}

void FILT_CCITTFaxEncode::EncodeTwoDimensional()
{
    int a0 = -1;
    int color = 0;
    size_t ai = 0;
    size_t bi = 0;
    while (a0 < m_columns)
    {
        while (m_coding[ai] <= a0)
            ++ai;
        const int a1 = m_coding[ai];
        while (m_reference[bi] <= a0)
            ++bi;
        size_t b1Index = bi;
        if (static_cast<int>(b1Index & 1) != color)
            ++b1Index;
        const int b1 = m_reference[b1Index];
        const int b2 = m_reference[b1Index + 1];
        if (b2 < a1)
        {
            const iFILT_CCITTCode code = iFILT_CCITTFaxTables::ModeCode(iFILT_CCITTFaxTables::kPass);
            PutBits(code.bits, code.length);
            a0 = b2;
        }
        else if (std::abs(a1 - b1) <= 3)
        {
            static const iFILT_CCITTFaxTables::Mode kVertical[7] = {
                iFILT_CCITTFaxTables::kVL3, iFILT_CCITTFaxTables::kVL2, iFILT_CCITTFaxTables::kVL1,
                iFILT_CCITTFaxTables::kV0,  iFILT_CCITTFaxTables::kVR1, iFILT_CCITTFaxTables::kVR2,
                iFILT_CCITTFaxTables::kVR3};
            const iFILT_CCITTCode code = iFILT_CCITTFaxTables::ModeCode(kVertical[a1 - b1 + 3]);
            PutBits(code.bits, code.length);
            a0 = a1;
            color ^= 1;
        }
        else
        {
            const int a2 = m_coding[ai + 1];
            const iFILT_CCITTCode code = iFILT_CCITTFaxTables::ModeCode(iFILT_CCITTFaxTables::kHorizontal);
            PutBits(code.bits, code.length);
            PutRun(color != 0, a1 - std::max(a0, 0));
            PutRun(color == 0, a2 - a1);
            a0 = a2;
        }
    }
}

void FILT_CCITTFaxEncode::EndOfRowStep()
{
    const bool lastRowDone = m_rowsLeft == 0;
    if (m_endOfLine && !(m_k > 0 && lastRowDone))
    {
        if (m_encodedByteAlign)
        {
            const int after = m_bitCount + kEOLLength + (m_k > 0 ? 1 : 0);
            const int fill = (8 - after % 8) % 8;
            if (fill > 0)
                PutBits(0, fill);
        }
        PutEOL(m_k > 0, m_next1D);
    }
    else if (!m_endOfLine && m_encodedByteAlign)
    {
        PadToByte();
    }
    if (m_endOfBlock && lastRowDone)
    {
        const int eols = m_k < 0 ? 2 : 6;
        for (int i = 0; i < eols; ++i)
            PutEOL(m_k > 0, true);
    }
    if (lastRowDone)
    {
        PadToByte();
        m_state = kDone;
        return;
    }
    m_state = kReadRow;
}

void FILT_CCITTFaxEncode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    if (m_state == kNotSetUp && !SetUp())
        FILT_ThrowError(FILT_kErrCCITTEncode, m_message, __FILE__, __LINE__);

    if (output.IsEndOfData())
    {
        const bool wouldWrite = m_pendingOut < m_pending.size() ||
                                (m_state != kDone && (m_state == kEndOfRow || input.DataAvailable() > 0));
        if (wouldWrite)
            FILT_ThrowError(FILT_kErrCCITTEncode, FILT_Text::kCCITTEncodeAfterEnd, __FILE__, __LINE__);
        return;
    }

    const size_t rowBytes = m_row.size();
    for (;;)
    {
        if (m_pendingOut < m_pending.size())
        {
            const size_t n = std::min(m_pending.size() - m_pendingOut, output.SpaceRemaining());
            std::memcpy(output.GetWritePos(), m_pending.data() + m_pendingOut, n);
            output.Produce(n);
            m_pendingOut += n;
            if (m_pendingOut < m_pending.size())
                return;
        }
        m_pending.clear();
        m_pendingOut = 0;

        switch (m_state)
        {
        case kDone:
            output.SetEndOfData();
            return;

        case kEndOfRow:
            EndOfRowStep();
            break;

        case kReadRow:
        {
            const uint8_t* row = nullptr;
            if (m_rowHave == 0 && input.DataAvailable() >= rowBytes)
            {
                row = input.GetReadPos();
                FindChanges(row);
                input.Consume(rowBytes);
            }
            else
            {
                const size_t n = std::min(rowBytes - m_rowHave, input.DataAvailable());
                if (n > 0)
                    std::memcpy(m_row.data() + m_rowHave, input.GetReadPos(), n);
                input.Consume(n);
                m_rowHave += n;
                if (m_rowHave < rowBytes)
                {
                    if (input.IsEndOfData())
                        FILT_ThrowError(FILT_kErrCCITTEncode,
                                        FILT_FormatMessage("FILT_CCittFaxEncode error : Input ended after %d of %d rows.",
                                                           m_rows - m_rowsLeft, m_rows),
                                        __FILE__, __LINE__);
                    return;
                }
                m_rowHave = 0;
                FindChanges(m_row.data());
            }
            const bool oneDimensional = m_k == 0 || (m_k > 0 && (!m_endOfLine || m_next1D));
            if (oneDimensional)
                EncodeOneDimensional();
            else
                EncodeTwoDimensional();
            --m_rowsLeft;
            if (m_k > 0)
            {
                if (--m_rowsUntil1D == 0)
                {
                    m_rowsUntil1D = m_k;
                    m_next1D = true;
                }
                else
                {
                    m_next1D = false;
                }
            }
            if (m_k != 0)
                m_coding.swap(m_reference);
            EndOfRowStep();
            break;
        }

        default:
            FILT_ThrowError(FILT_kErrCCITTEncode, FILT_FormatMessage(FILT_Text::kCCITTEncodeInvalidState, m_state),
                            __FILE__, __LINE__);
        }
    }
}
