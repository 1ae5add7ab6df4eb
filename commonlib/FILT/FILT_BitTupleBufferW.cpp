#include "FILT/FILT_BitTupleBufferW.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"

#include <algorithm>
#include <cstring>

namespace {
const uint8_t kLowMask[8] = {0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
const uint8_t kTopMask[8] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};
} // namespace

FILT_BitTupleBufferW::FILT_BitTupleBufferW(unsigned tupleBits)
{
    FILT_BitTupleBufferW::SetTupleBits(tupleBits);
}

void FILT_BitTupleBufferW::SetTupleBits(unsigned tupleBits)
{
    if (tupleBits < 1 || tupleBits > kMaxTupleBits) {
        GLIB_OStringStream text;
        text << "tupleBits >= 1 && tupleBits <= kMaxTupleBits :: " << tupleBits << "<=" << kMaxTupleBits;
        throw GLIB_Exception(1125003, text.str().c_str(), __FILE__, __LINE__);
    }
    m_tupleBits = tupleBits;
    FILT_BitTupleBufferW::Reset();
}

void FILT_BitTupleBufferW::Reset()
{
    m_output = nullptr;
    m_spanningBitTupleNumBytes = 0;
    m_bitOffset = 0;
    m_pendingPosition = 0;
    m_partialByte = 0;
    m_endRequested = 0;
}

bool FILT_BitTupleBufferW::UsesStorage() const
{
    if (m_output == nullptr || m_spanningBitTupleNumBytes > 0)
        return false;
    const size_t free = m_output->SpaceRemaining();
    return free > 0 && free * 8 - m_bitOffset < m_tupleBits;
}

void FILT_BitTupleBufferW::Attach(FILT_FilterBuffer& output)
{
    m_output = &output;
    if (m_spanningBitTupleNumBytes > 0) {
        const size_t n = std::min<size_t>(m_spanningBitTupleNumBytes, output.SpaceRemaining());
        if (n > 0) {
            std::memcpy(output.GetWritePos(), m_spanningBitTupleBuffer + m_pendingPosition, n);
            output.Produce(n);
            m_pendingPosition += static_cast<unsigned>(n);
            m_spanningBitTupleNumBytes -= static_cast<unsigned>(n);
            if (m_endRequested && m_spanningBitTupleNumBytes == 0)
                output.SetEndOfData(true);
        }
    }
}

size_t FILT_BitTupleBufferW::TuplesAvailable() const
{
    if (m_output == nullptr || m_spanningBitTupleNumBytes > 0)
        return 0;
    if (UsesStorage())
        return 1;
    const size_t bits = m_output->SpaceRemaining() * 8;
    return bits > m_bitOffset ? (bits - m_bitOffset) / m_tupleBits : 0;
}

uint8_t* FILT_BitTupleBufferW::CurrentTuple()
{
    if (m_output == nullptr)
        return nullptr;
    if (UsesStorage())
        return m_spanningBitTupleBuffer;
    return m_output->GetWritePos();
}

void FILT_BitTupleBufferW::Advance(size_t count)
{
    if (count == 0 || m_output == nullptr || m_spanningBitTupleNumBytes > 0)
        return;
    const bool storage = UsesStorage();
    if (storage)
        count = 1;
    uint8_t* tuple = storage ? m_spanningBitTupleBuffer : m_output->GetWritePos();
    if (m_bitOffset != 0)
        tuple[0] = static_cast<uint8_t>((tuple[0] & kLowMask[m_bitOffset]) | (m_partialByte & kTopMask[m_bitOffset]));
    const size_t total = m_bitOffset + count * m_tupleBits;
    size_t bytes = (total + 7) / 8;
    if (total % 8 != 0) {
        m_partialByte = tuple[bytes - 1];
        --bytes;
    }
    if (storage) {
        m_spanningBitTupleNumBytes = static_cast<unsigned>(bytes);
        m_pendingPosition = 0;
        const size_t n = std::min(bytes, m_output->SpaceRemaining());
        if (n > 0) {
            std::memcpy(m_output->GetWritePos(), m_spanningBitTupleBuffer, n);
            m_output->Produce(n);
            m_pendingPosition = static_cast<unsigned>(n);
            m_spanningBitTupleNumBytes -= static_cast<unsigned>(n);
        }
    } else {
        m_output->Produce(bytes);
    }
    m_bitOffset = static_cast<unsigned>(total % 8);
}

void FILT_BitTupleBufferW::AddPad()
{
    if (m_bitOffset == 0)
        return;
    const uint8_t last = static_cast<uint8_t>(m_partialByte & kTopMask[m_bitOffset]);
    if (m_spanningBitTupleNumBytes == 0 && m_output != nullptr && m_output->SpaceRemaining() > 0) {
        *m_output->GetWritePos() = last;
        m_output->Produce(1);
    } else {
        // Pending bytes move to the front so that the padded byte can join
        // them; the check comes before the byte is stored.
        if (m_spanningBitTupleNumBytes > 0 && m_pendingPosition > 0)
            std::memmove(m_spanningBitTupleBuffer, m_spanningBitTupleBuffer + m_pendingPosition,
                         m_spanningBitTupleNumBytes);
        m_pendingPosition = 0;
        if (m_spanningBitTupleNumBytes + 1 > sizeof(m_spanningBitTupleBuffer)) {
            GLIB_OStringStream text;
            text << "m_spanningBitTupleNumBytes" << "<=" << "sizeof(m_spanningBitTupleBuffer)" << " :: "
                 << m_spanningBitTupleNumBytes + 1 << "<=" << sizeof(m_spanningBitTupleBuffer);
            throw GLIB_Exception(1125003, text.str().c_str(), __FILE__, __LINE__);
        }
        m_spanningBitTupleBuffer[m_spanningBitTupleNumBytes++] = last;
    }
    m_bitOffset = 0;
}

void FILT_BitTupleBufferW::SetEndOfData()
{
    m_endRequested = 1;
    if (m_spanningBitTupleNumBytes == 0 && m_output != nullptr)
        m_output->SetEndOfData(true);
}
