#include "FILT/FILT_CCITTFaxDecode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/iFILT_CCITTFaxTables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace
{
// Zero bits after which a run of zeros can only be an end of line (or an
// error): no run-length code starts with more than seven zeros, no mode code
// with more than six.
constexpr int kRunZeroRunStart = 8;
constexpr int kModeZeroRunStart = 7;
// Zero bits in front of the final one bit of an end of line.
constexpr int kRunEOLZeros = 11;
constexpr int kModeEOLZeros = 10;
constexpr int kZeroCountCap = 1 << 20;
// Runs add up to at most this, far beyond any width, never overflowing.
constexpr int kPositionCap = 1 << 30;
// Entries behind the changes of a line: copies of the width, then the sentinel.
constexpr int kTailCopies = 5;
constexpr int kSentinel = -2;
}  // namespace

// The bits of the current call: the bits left over from earlier calls,
// followed by the input's unread bytes, read in place as they are needed.
struct FILT_CCITTFaxDecode::Reader
{
    const uint8_t* start;
    const uint8_t* next;
    const uint8_t* end;
    bool endOfData;
    // Copies of the decoder's bit state for the length of one call, so that
    // they can live in registers.
    uint64_t bits;
    int count;
    uint64_t used;

    void Fill()
    {
        if (count > 56)
            return;
        if (end - next >= 8)
        {
            // As many whole bytes as fit, in one load.
            uint64_t word;
            std::memcpy(&word, next, 8);
            word = __builtin_bswap64(word);
            const int take = (64 - count) >> 3;
            if (take < 8)
                word = (word >> (64 - take * 8)) << (64 - take * 8);
            bits |= word >> count;
            count += take * 8;
            next += take;
            return;
        }
        while (count <= 56 && next < end)
        {
            bits |= static_cast<uint64_t>(*next++) << (56 - count);
            count += 8;
        }
    }
    uint32_t Peek(int n) const { return static_cast<uint32_t>(bits >> (64 - n)); }
    void Skip(int n)
    {
        bits = n >= 64 ? 0 : bits << n;
        count -= n;
        used += static_cast<uint64_t>(n);
    }
    // No bit will follow the ones already taken.
    bool AtEnd() const { return endOfData && next == end; }
};

FILT_CCITTFaxDecode::FILT_CCITTFaxDecode()
{
    SetParameters(-1, false, false, true, false, 0, 1728, true, false, 0, 0, true);
}

FILT_CCITTFaxDecode::~FILT_CCITTFaxDecode() = default;

const char* FILT_CCITTFaxDecode::GetName() const
{
    return "FILT_CCITTFaxDecode";
}

bool FILT_CCITTFaxDecode::SetParameters(int k, bool endOfLine, bool encodedByteAlign, bool endOfBlock,
                                        bool blackIs1, int rows, int columns, bool rowOutput,
                                        bool saveReferenceLines, int stripNumber, int stripCount, bool firstStrip)
{
    if (!endOfBlock && rows <= 0)
    {
        m_message = "FILT_CCittFaxDecode error : Must specify positive Rows or EndOfBlock";
        return false;
    }
    if (columns < 1 || columns > (1 << 28))
    {
        m_message = "FILT_CCittFaxDecode error : Columns out of range";
        return false;
    }
    if (saveReferenceLines && (stripNumber < 0 || stripNumber >= stripCount))
    {
        m_message = "FILT_CCittFaxDecode error : Save reference lines specified, but strip number out of range";
        return false;
    }
    try
    {
        const size_t capacity = static_cast<size_t>(columns) + 2 + kTailCopies + 1;
        if (m_coding.size() < capacity)
        {
            m_coding.resize(capacity);
            m_reference.resize(capacity);
        }
        m_row.resize((static_cast<size_t>(columns) + 7) / 8);
        if (saveReferenceLines && m_strips.size() < static_cast<size_t>(stripCount))
            m_strips.resize(static_cast<size_t>(stripCount));
    }
    catch (const std::bad_alloc&)
    {
        m_message = "FILT_CCittFaxDecode error : Out of memory";
        return false;
    }

    m_k = k;
    m_endOfLine = endOfLine;
    m_encodedByteAlign = encodedByteAlign;
    m_endOfBlock = endOfBlock;
    m_blackIs1 = blackIs1;
    m_rows = rows;
    m_columns = columns;
    m_paddedColumns = (columns + 7) / 8 * 8;
    m_rowOutput = rowOutput;
    m_saveReferenceLines = saveReferenceLines;
    m_stripNumber = stripNumber;
    m_stripCount = stripCount;
    m_firstStrip = firstStrip;

    m_message.clear();
    m_deferredError = false;
    m_deferredMessage.clear();
    m_state = k < 0 ? kTwoDimensional : kRunLength;
    m_rowIs2D = k < 0;
    m_twoDAllowed = k;
    m_bits = 0;
    m_bitCount = 0;
    m_bitsUsed = 0;
    m_zeros = 0;
    m_rowsDone = 0;
    m_alignRows = encodedByteAlign && !endOfLine;

    // The first reference line is all white.
    for (int i = 0; i < kTailCopies; ++i)
        m_reference[i] = columns;
    m_reference[kTailCopies] = kSentinel;

    if (saveReferenceLines && !firstStrip)
    {
        StripSave& save = m_strips[static_cast<size_t>(stripNumber)];
        if (save.valid)
        {
            m_bits = save.bits;
            m_bitCount = save.bitCount;
            m_bitsUsed = static_cast<uint64_t>((8 - save.bitCount % 8) % 8);
            if (k > 0)
                m_twoDAllowed = save.twoDAllowed;
            if (k != 0 && save.referenceLine.size() <= m_reference.size())
                std::copy(save.referenceLine.begin(), save.referenceLine.end(), m_reference.begin());
        }
    }

    m_codingCount = 0;
    m_refIndex = 0;
    m_a0 = -1;
    m_color = 0;
    m_eolCount = 0;
    m_horizontalRuns = 0;
    m_tooWide = false;
    m_rowWritten = 0;
    return true;
}

void FILT_CCITTFaxDecode::Fail(const std::string& text)
{
    throw PendingError{text};
}

FILT_CCITTFaxDecode::Read FILT_CCITTFaxDecode::ReadZeroRun(Reader& reader, int eolZeros)
{
    for (;;)
    {
        reader.Fill();
        if (reader.count == 0)
            return reader.AtEnd() ? Read::kEnd : Read::kNeedMore;
        const int zeros = std::min(std::countl_zero(reader.bits), reader.count);
        if (zeros == reader.count)
        {
            m_zeros = std::min(m_zeros + zeros, kZeroCountCap);
            reader.Skip(zeros);
            continue;
        }
        const int total = m_zeros + zeros;
        reader.Skip(zeros + 1);
        m_zeros = 0;
        return total >= eolZeros ? Read::kEOL : Read::kInvalid;
    }
}

FILT_CCITTFaxDecode::Read FILT_CCITTFaxDecode::ReadRunCode(Reader& reader, int& run, int& kind)
{
    if (m_zeros > 0)
        return ReadZeroRun(reader, kRunEOLZeros);
    reader.Fill();
    if (reader.count >= kRunZeroRunStart && reader.Peek(kRunZeroRunStart) == 0)
        return ReadZeroRun(reader, kRunEOLZeros);
    const iFILT_CCITTDecodeEntry& entry =
        iFILT_CCITTFaxTables::RunTable(m_color != 0)[reader.Peek(iFILT_CCITTFaxTables::kRunLookupBits)];
    if (entry.length != 0 && entry.length <= reader.count)
    {
        reader.Skip(entry.length);
        run = entry.value;
        kind = entry.kind;
        return Read::kCode;
    }
    if (reader.count >= iFILT_CCITTFaxTables::kRunLookupBits)
        return Read::kInvalid;
    return reader.AtEnd() ? Read::kEnd : Read::kNeedMore;
}

FILT_CCITTFaxDecode::Read FILT_CCITTFaxDecode::ReadModeCode(Reader& reader, int& mode)
{
    if (m_zeros > 0)
        return ReadZeroRun(reader, kModeEOLZeros);
    reader.Fill();
    if (reader.count >= kModeZeroRunStart && reader.Peek(kModeZeroRunStart) == 0)
        return ReadZeroRun(reader, kModeEOLZeros);
    const iFILT_CCITTDecodeEntry& entry =
        iFILT_CCITTFaxTables::ModeTable()[reader.Peek(iFILT_CCITTFaxTables::kModeLookupBits)];
    if (entry.length != 0 && entry.length <= reader.count)
    {
        reader.Skip(entry.length);
        mode = entry.value;
        return Read::kCode;
    }
    if (reader.count >= iFILT_CCITTFaxTables::kModeLookupBits)
        return Read::kInvalid;
    return reader.AtEnd() ? Read::kEnd : Read::kNeedMore;
}

// The common codes of a two-dimensional row, decoded with the row's state in
// locals and whole table lookups on the bits at hand: pass and vertical
// modes, and horizontal modes whose run codes are all in the loaded bits. Any
// other case (bits still to come, an end of line, bits that are no code, a
// change beyond the width or before the last one) stops it before that code
// is taken, and the general loop handles the code as ever.
void FILT_CCITTFaxDecode::DecodeTwoDimensionalFast(Reader& source)
{
    // A local copy, so that the bit state stays in registers: stores into the
    // change list could otherwise alias it.
    Reader reader = source;
    using Tables = iFILT_CCITTFaxTables;
    // Enough bits for a mode code and both run codes of most horizontal modes.
    constexpr int kMinBits = 32;
    static const int kOffsets[] = {0, 1, 2, 3, -1, -2, -3};
    const iFILT_CCITTDecodeEntry* const modes = Tables::ModeTable();
    const iFILT_CCITTDecodeEntry* const runs[2] = {Tables::RunTable(false), Tables::RunTable(true)};
    int* const coding = m_coding.data();
    const int* const reference = m_reference.data();
    const int columns = m_columns;
    int a0 = m_a0;
    int color = m_color;
    int count = m_codingCount;
    size_t refIndex = m_refIndex;
    // A change at or after the last one: equal positions cancel (a run of
    // length zero), as in AddChange.
    const auto add = [&](int position) {
        if (count > 0 && coding[count - 1] == position)
            --count;
        else
            coding[count++] = position;
    };

    while (a0 < columns)
    {
        reader.Fill();
        if (reader.count < kMinBits)
            break;
        const uint64_t bits = reader.bits;
        const uint32_t modeBits = static_cast<uint32_t>(bits >> (64 - Tables::kModeLookupBits));
        if (modeBits == 0)
            break;  // an end of line or no code
        const iFILT_CCITTDecodeEntry& code = modes[modeBits];
        if (code.length == 0)
            break;
        while (reference[refIndex] <= a0)
            ++refIndex;
        size_t b1Index = refIndex;
        if (static_cast<int>(b1Index & 1) != color)
            ++b1Index;
        const int b1 = reference[b1Index];
        const int last = count > 0 ? coding[count - 1] : -1;

        if (code.value == Tables::kPass)
        {
            reader.Skip(code.length);
            a0 = reference[b1Index + 1];
            continue;
        }
        if (code.value >= Tables::kV0 && code.value <= Tables::kVL3)
        {
            const int a1 = b1 + kOffsets[code.value - Tables::kV0];
            if (a1 < std::max(a0, 0) || a1 > columns || last > a1)
                break;
            reader.Skip(code.length);
            add(a1);
            a0 = a1;
            color ^= 1;
            continue;
        }
        if (code.value != Tables::kHorizontal)
            break;

        // Two runs, each of make-up codes and a terminating code.
        int used = code.length;
        int position = a0 < 0 ? 0 : a0;
        int ends[2];
        bool complete = true;
        for (int r = 0; r < 2 && complete; ++r)
        {
            const iFILT_CCITTDecodeEntry* const table = runs[color ^ r];
            for (;;)
            {
                if (reader.count - used < Tables::kRunLookupBits)
                {
                    complete = false;
                    break;
                }
                const uint64_t rest = bits << used;
                if ((rest >> (64 - 8)) == 0)
                {
                    complete = false;  // an end of line or no code
                    break;
                }
                const iFILT_CCITTDecodeEntry& run = table[rest >> (64 - Tables::kRunLookupBits)];
                if (run.length == 0)
                {
                    complete = false;
                    break;
                }
                used += run.length;
                position += run.value;
                if (position > columns)
                {
                    complete = false;
                    break;
                }
                if (run.kind == Tables::kTerminating)
                    break;
            }
            ends[r] = position;
        }
        if (!complete || last > ends[0])
            break;
        reader.Skip(used);
        add(ends[0]);
        add(ends[1]);
        a0 = ends[1];
    }

    source = reader;
    m_a0 = a0;
    m_color = color;
    m_codingCount = count;
    m_refIndex = refIndex;
}

void FILT_CCITTFaxDecode::AddChange(int position)
{
    if (position > m_columns)
    {
        if (!m_tooWide || position > m_foundColumns)
            m_foundColumns = position;
        m_tooWide = true;
        position = m_columns;
    }
    if (m_codingCount > 0)
    {
        const int last = m_coding[static_cast<size_t>(m_codingCount - 1)];
        if (last == position)
        {
            // Two changes at one place cancel: a run of length zero.
            --m_codingCount;
            return;
        }
        if (last > position)
            Fail(FILT_Text::kCCITTInvalidG4);
    }
    m_coding[static_cast<size_t>(m_codingCount++)] = position;
}

void FILT_CCITTFaxDecode::HandleEOL(bool runLengthMode)
{
    m_alignRows = false;
    if (m_a0 >= 0 || m_horizontalRuns > 0)
        Fail(runLengthMode ? FILT_Text::kCCITTUnexpectedEOL : FILT_Text::kCCITTDecodeUnexpectedEOL);
    ++m_eolCount;
    if (m_eolCount >= 2)
    {
        if (!m_endOfBlock)
            Fail(runLengthMode ? FILT_Text::kCCITTUnexpectedEOL : FILT_Text::kCCITTUnexpectedEOFB);
        if (m_eolCount >= (m_k < 0 ? 2 : 6))
        {
            EndImage();
            return;
        }
    }
    if (m_k == 0)
        m_state = kRunLength;
    else if (m_k > 0)
        m_state = kTag;
    else
        m_state = kTwoDimensional;
}

void FILT_CCITTFaxDecode::FinishRow(Reader& reader)
{
    for (int i = 0; i < kTailCopies; ++i)
        m_coding[static_cast<size_t>(m_codingCount + i)] = m_columns;
    m_coding[static_cast<size_t>(m_codingCount + kTailCopies)] = kSentinel;

    if (m_endOfLine && m_eolCount != 1)
    {
        m_message = FILT_FormatMessage(FILT_Text::kCCITTExactlyOneEOL, m_eolCount);
        if (m_strict)
            Fail(m_message);
    }
    if (m_tooWide)
    {
        m_message = FILT_FormatMessage(FILT_Text::kCCITTTooWide, m_columns, m_foundColumns, m_rowsDone + 1);
        if (m_strict)
            Fail(m_message);
    }
    if (m_alignRows)
    {
        const int skip = static_cast<int>((8 - reader.used % 8) % 8);
        reader.Skip(std::min(skip, reader.count));
    }
    if (m_rowOutput)
        BuildRow();
    m_rowWritten = 0;
    m_state = kWriteRow;
}

void FILT_CCITTFaxDecode::BuildRow()
{
    const uint8_t white = m_blackIs1 ? 0x00 : 0xFF;
    uint8_t* row = m_row.data();
    std::memset(row, white, m_row.size());
    for (int i = 0; i + 1 < m_codingCount + 1 && m_coding[static_cast<size_t>(i)] < m_columns; i += 2)
    {
        const int from = m_coding[static_cast<size_t>(i)];
        const int to = std::min(m_coding[static_cast<size_t>(i + 1)], m_columns);
        if (to <= from)
            continue;
        // Black span [from, to).
        int firstByte = from >> 3;
        const int lastByte = (to - 1) >> 3;
        const uint8_t headMask = static_cast<uint8_t>(0xFF >> (from & 7));
        const uint8_t tailMask = static_cast<uint8_t>(0xFF << (7 - ((to - 1) & 7)));
        if (firstByte == lastByte)
        {
            const uint8_t mask = headMask & tailMask;
            row[firstByte] = m_blackIs1 ? (row[firstByte] | mask) : (row[firstByte] & ~mask);
            continue;
        }
        row[firstByte] = m_blackIs1 ? (row[firstByte] | headMask) : (row[firstByte] & ~headMask);
        ++firstByte;
        if (lastByte > firstByte)
            std::memset(row + firstByte, m_blackIs1 ? 0xFF : 0x00, static_cast<size_t>(lastByte - firstByte));
        row[lastByte] = m_blackIs1 ? (row[lastByte] | tailMask) : (row[lastByte] & ~tailMask);
    }
}

bool FILT_CCITTFaxDecode::WriteRow(FILT_FilterBuffer& output)
{
    if (!m_rowOutput)
        return true;
    const size_t n = std::min(m_row.size() - m_rowWritten, output.SpaceRemaining());
    if (n > 0)
    {
        std::memcpy(output.GetWritePos(), m_row.data() + m_rowWritten, n);
        output.Produce(n);
        m_rowWritten += n;
    }
    return m_rowWritten == m_row.size();
}

void FILT_CCITTFaxDecode::StartNextRow()
{
    m_coding.swap(m_reference);
    m_codingCount = 0;
    m_refIndex = 0;
    m_a0 = -1;
    m_color = 0;
    m_eolCount = 0;
    m_horizontalRuns = 0;
    m_tooWide = false;
    m_rowIs2D = m_k < 0;
    m_state = m_k < 0 ? kTwoDimensional : kRunLength;
}

void FILT_CCITTFaxDecode::EndImage()
{
    m_state = kDone;
    m_stripSavePending = m_saveReferenceLines && m_stripNumber + 1 < m_stripCount;
    m_bitsAtEnd = true;
}

void FILT_CCITTFaxDecode::SaveStrip()
{
    // What the next strip needs to go on: the bits left in the current
    // byte, the two-dimensional allowance and the last row.
    StripSave& save = m_strips[static_cast<size_t>(m_stripNumber + 1)];
    try
    {
        save.referenceLine.clear();
        if (m_k != 0)
        {
            size_t n = 0;
            while (m_reference[n] != kSentinel)
                ++n;
            save.referenceLine.assign(m_reference.begin(), m_reference.begin() + static_cast<long>(n + 1));
        }
    }
    catch (const std::bad_alloc&)
    {
        FILT_ThrowError(FILT_kErrCCITTDecode, FILT_Text::kCCITTOutOfMemory, __FILE__, __LINE__);
    }
    save.valid = true;
    save.twoDAllowed = m_twoDAllowed;
    save.bitCount = m_bitCount % 8;
    save.bits = save.bitCount ? (m_bits & (~0ULL << (64 - save.bitCount))) : 0;
}

void FILT_CCITTFaxDecode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    if (m_deferredError)
    {
        if (input.DataAvailable() > 0)
            FILT_ThrowError(FILT_kErrCCITTDecode, m_deferredMessage, __FILE__, __LINE__);
        if (!input.IsEndOfData())
            return;
        m_deferredError = false;
        m_state = kDone;
    }
    if (m_state == kDone)
    {
        output.SetEndOfData();
        return;
    }

    Reader reader{input.GetReadPos(), input.GetReadPos(), input.GetWritePos(), input.IsEndOfData(),
                  m_bits, m_bitCount, m_bitsUsed};
    m_bitsAtEnd = false;
    bool starved = false;
    std::string error;

    try
    {
        for (bool going = true; going;)
        {
            switch (m_state)
            {
            case kWriteRow:
                if (!WriteRow(output))
                {
                    going = false;
                    break;
                }
                ++m_rowsDone;
                StartNextRow();
                if (!m_endOfBlock && m_rowsDone >= m_rows)
                {
                    EndImage();
                    going = false;
                }
                break;

            case kTwoDimensional:
            {
                if (m_zeros == 0)
                    DecodeTwoDimensionalFast(reader);
                if (m_a0 >= m_columns)
                {
                    FinishRow(reader);
                    break;
                }
                int mode = 0;
                const Read read = ReadModeCode(reader, mode);
                if (read == Read::kNeedMore)
                {
                    starved = true;
                    going = false;
                    break;
                }
                if (read == Read::kEnd)
                {
                    EndOfData();
                    going = false;
                    break;
                }
                if (read == Read::kEOL)
                {
                    HandleEOL(false);
                    going = m_state != kDone;
                    break;
                }
                if (read == Read::kInvalid || mode == iFILT_CCITTFaxTables::kExtension)
                    Fail(FILT_Text::kCCITTInvalidG4);

                while (m_reference[m_refIndex] <= m_a0)
                    ++m_refIndex;
                size_t b1Index = m_refIndex;
                if (static_cast<int>(b1Index & 1) != m_color)
                    ++b1Index;
                const int b1 = m_reference[b1Index];
                const int b2 = m_reference[b1Index + 1];
                switch (mode)
                {
                case iFILT_CCITTFaxTables::kPass:
                    m_a0 = b2;
                    break;
                case iFILT_CCITTFaxTables::kHorizontal:
                    if (m_a0 < 0)
                        m_a0 = 0;
                    m_horizontalRuns = 2;
                    m_state = kRunLength;
                    break;
                default:
                {
                    static const int kOffsets[] = {0, 1, 2, 3, -1, -2, -3};
                    if (mode < iFILT_CCITTFaxTables::kV0 || mode > iFILT_CCITTFaxTables::kVL3)
                        Fail(FILT_FormatMessage(FILT_Text::kCCITTUnexpectedG4, mode));
                    const int a1 = b1 + kOffsets[mode - iFILT_CCITTFaxTables::kV0];
                    if (a1 < std::max(m_a0, 0))
                        Fail(FILT_Text::kCCITTInvalidG4);
                    AddChange(a1);
                    m_a0 = a1;
                    m_color ^= 1;
                    break;
                }
                }
                break;
            }

            case kRunLength:
            {
                int run = 0;
                int kind = 0;
                const Read read = ReadRunCode(reader, run, kind);
                if (read == Read::kNeedMore)
                {
                    starved = true;
                    going = false;
                    break;
                }
                if (read == Read::kEnd)
                {
                    EndOfData();
                    going = false;
                    break;
                }
                if (read == Read::kEOL)
                {
                    HandleEOL(true);
                    going = m_state != kDone;
                    break;
                }
                if (read == Read::kInvalid)
                    Fail(FILT_Text::kCCITTInvalidHorizontalG3);
                if (m_a0 < 0)
                    m_a0 = 0;
                m_a0 = std::min(m_a0 + run, kPositionCap);
                if (kind == iFILT_CCITTFaxTables::kTerminating)
                {
                    AddChange(m_a0);
                    m_color ^= 1;
                    if (m_horizontalRuns > 0)
                    {
                        if (--m_horizontalRuns == 0)
                            m_state = kTwoDimensional;
                    }
                    else if (m_a0 >= m_columns)
                    {
                        FinishRow(reader);
                    }
                }
                break;
            }

            case kTag:
            {
                reader.Fill();
                if (reader.count == 0)
                {
                    if (reader.AtEnd())
                        EndOfData();
                    else
                        starved = true;
                    going = false;
                    break;
                }
                const bool oneDimensional = reader.Peek(1) != 0;
                reader.Skip(1);
                if (oneDimensional)
                {
                    m_rowIs2D = false;
                    m_twoDAllowed = m_k - 1;
                    m_state = kRunLength;
                }
                else
                {
                    if (m_twoDAllowed <= 0)
                        Fail(FILT_Text::kCCITTTooMany2D);
                    --m_twoDAllowed;
                    m_rowIs2D = true;
                    m_state = kTwoDimensional;
                }
                break;
            }

            case kDone:
                going = false;
                break;

            default:
                Fail(FILT_FormatMessage(FILT_Text::kCCITTDecodeInvalidState, m_state));
            }
        }
    }
    catch (const PendingError& pending)
    {
        error = pending.text;
    }
    m_bits = reader.bits;
    m_bitCount = reader.count;
    m_bitsUsed = reader.used;

    // A failure on the bits of a carriage return that ends the data is no
    // failure: such a byte is often appended behind the fax data.
    if (!error.empty() && m_endOfBlock && reader.next == reader.end && reader.end > reader.start &&
        reader.end[-1] == 13 && m_bitCount <= 8)
    {
        m_bits = 0;
        m_bitCount = 0;
        input.Consume(static_cast<size_t>(reader.next - reader.start));
        if (reader.endOfData)
        {
            EndImage();
            output.SetEndOfData();
        }
        else
        {
            m_deferredError = true;
            m_deferredMessage = error;
        }
        return;
    }

    // Account the input. While waiting for more, every byte has been taken;
    // otherwise whole bytes not yet used go back to the input.
    size_t pulled = static_cast<size_t>(reader.next - reader.start);
    if (!starved)
    {
        const size_t giveBack = std::min(pulled, static_cast<size_t>(m_bitCount / 8));
        pulled -= giveBack;
        m_bitCount -= static_cast<int>(giveBack * 8);
        m_bits = m_bitCount > 0 ? (m_bits & (~0ULL << (64 - m_bitCount))) : 0;
    }
    input.Consume(pulled);

    if (!error.empty())
        FILT_ThrowError(FILT_kErrCCITTDecode, error, __FILE__, __LINE__);

    if (m_state == kDone)
    {
        if (m_stripSavePending)
        {
            m_stripSavePending = false;
            SaveStrip();
        }
        if (m_bitsAtEnd)
        {
            m_bits = 0;
            m_bitCount = 0;
        }
        output.SetEndOfData();
    }
}

void FILT_CCITTFaxDecode::EndOfData()
{
    if (!m_endOfBlock)
        Fail(FILT_FormatMessage("FILT_CCittFaxDecode error : Data ended after %d of %d rows", m_rowsDone, m_rows));
    // A row in progress is dropped; a missing EOFB or RTC is no error.
    EndImage();
}
