#include "FILT/FILT_BitTupleBufferR.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"

#include <algorithm>
#include <cstring>

namespace {
void CheckTupleBits(unsigned tupleBits, const char* file, int line)
{
    if (tupleBits >= 1 && tupleBits <= FILT_BitTupleBuffer::kMaxTupleBits)
        return;
    GLIB_OStringStream text;
    text << "tupleBits >= 1 && tupleBits <= kMaxTupleBits :: " << tupleBits << "<=" << FILT_BitTupleBuffer::kMaxTupleBits;
    throw GLIB_Exception(1125003, text.str().c_str(), file, line);
}
} // namespace

FILT_BitTupleBufferR::FILT_BitTupleBufferR(unsigned tupleBits)
{
    FILT_BitTupleBufferR::SetTupleBits(tupleBits);
}

void FILT_BitTupleBufferR::SetTupleBits(unsigned tupleBits)
{
    CheckTupleBits(tupleBits, __FILE__, __LINE__);
    m_tupleBits = tupleBits;
    FILT_BitTupleBufferR::Reset();
}

void FILT_BitTupleBufferR::Reset()
{
    m_input = nullptr;
    m_spanningCount = 0;
    m_bitOffset = 0;
    m_endSeen = 0;
}

void FILT_BitTupleBufferR::DetachWhenExhausted()
{
    if (m_input != nullptr && m_input->IsExhausted())
        m_input = nullptr;
}

void FILT_BitTupleBufferR::Attach(FILT_FilterBuffer& input)
{
    m_input = &input;
    if (input.IsEndOfData())
        m_endSeen = 1;
    const size_t avail = input.DataAvailable();
    const unsigned needed = NeededBytes();
    if (avail > 0 && m_spanningCount != needed) {
        const bool shortOfTuple = avail * 8 - m_bitOffset < m_tupleBits;
        if (shortOfTuple || m_spanningCount > 0) {
            const size_t n = std::min<size_t>(needed - m_spanningCount, avail);
            std::memcpy(m_spanning + m_spanningCount, input.GetReadPos(), n);
            m_spanningCount += static_cast<unsigned>(n);
            // A tuple that ends inside its last byte shares that byte with the
            // next tuple: it stays unread.
            if (m_spanningCount == needed && (m_bitOffset + m_tupleBits) % 8 != 0)
                input.Consume(n - 1);
            else
                input.Consume(n);
        }
    }
    DetachWhenExhausted();
}

size_t FILT_BitTupleBufferR::TuplesAvailable() const
{
    if (m_spanningCount > 0)
        return HoldsCompleteTuple() ? 1 : 0;
    if (m_input == nullptr)
        return 0;
    const size_t bits = m_input->DataAvailable() * 8;
    return bits > m_bitOffset ? (bits - m_bitOffset) / m_tupleBits : 0;
}

const uint8_t* FILT_BitTupleBufferR::CurrentTuple() const
{
    if (m_spanningCount > 0)
        return HoldsCompleteTuple() ? m_spanning : nullptr;
    return m_input != nullptr ? m_input->GetReadPos() : nullptr;
}

void FILT_BitTupleBufferR::GatherTail()
{
    if (m_input == nullptr || m_spanningCount > 0)
        return;
    const size_t bits = m_input->DataAvailable() * 8;
    if (bits > m_bitOffset && bits - m_bitOffset < m_tupleBits) {
        const size_t n = m_input->DataAvailable();
        std::memcpy(m_spanning, m_input->GetReadPos(), n);
        m_spanningCount = static_cast<unsigned>(n);
        m_input->Consume(n);
    }
}

void FILT_BitTupleBufferR::Advance(size_t count)
{
    if (count == 0)
        return;
    if (m_spanningCount > 0) {
        if (!HoldsCompleteTuple())
            return;
        m_spanningCount = 0;
        m_bitOffset = (m_bitOffset + m_tupleBits) % 8;
    } else {
        if (m_input == nullptr)
            return;
        const size_t bits = count * m_tupleBits;
        size_t bytes;
        if (m_bitOffset != 0 && bits >= 8 - m_bitOffset)
            bytes = 1 + (bits - (8 - m_bitOffset)) / 8;
        else
            bytes = bits / 8;
        m_input->Consume(std::min(bytes, m_input->DataAvailable()));
        m_bitOffset = static_cast<unsigned>((m_bitOffset + bits) % 8);
    }
    // Bits left that make less than a tuple wait in the spanning buffer, so
    // the input is empty when the filter waits for more.
    GatherTail();
    DetachWhenExhausted();
}

void FILT_BitTupleBufferR::RemovePad()
{
    if (m_spanningCount > 0) {
        if (HoldsCompleteTuple()) {
            FILT_LogMessage(2, "Trying to RemovePad() with complete tuple in spanning buffer.\n", __FILE__, __LINE__);
            m_spanningCount = 0;
        } else if (m_bitOffset != 0) {
            std::memmove(m_spanning, m_spanning + 1, m_spanningCount - 1);
            --m_spanningCount;
        }
        m_bitOffset = 0;
        return;
    }
    if (m_bitOffset == 0)
        return;
    if (m_input != nullptr && !m_input->IsExhausted())
        m_input->Consume(1);
    else
        FILT_LogMessage(2, "Cannot RemovePad() because there is no data available in the filter buffer.\n", __FILE__,
                        __LINE__);
    m_bitOffset = 0;
    DetachWhenExhausted();
}
