#include "FILT/FILT_TupleBufferR.h"

#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_Memory.h"

#include <algorithm>
#include <cstring>

FILT_TupleBufferR::FILT_TupleBufferR()
    : FILT_TupleBufferR(1)
{
}

FILT_TupleBufferR::FILT_TupleBufferR(unsigned tupleSize)
{
    m_acceptPartial = 0;
    SetTupleSize(tupleSize);
}

FILT_TupleBufferR::~FILT_TupleBufferR()
{
    FILT_FreeBytes(m_tuple);
}

void FILT_TupleBufferR::SetTupleSize(unsigned tupleSize)
{
    FILT_FreeBytes(m_tuple);
    m_tuple = nullptr;
    m_tupleSize = tupleSize;
    m_tuple = FILT_AllocateBytes(tupleSize == 0 ? 1 : tupleSize, __LINE__, __FILE__);
    Reset();
}

void FILT_TupleBufferR::Reset()
{
    m_input = nullptr;
    m_held = 0;
    m_endSeen = 0;
    m_truncated = 0;
}

void FILT_TupleBufferR::TruncationCheckAndDetach()
{
    if (m_input == nullptr)
        return;
    if (m_endSeen && m_input->IsExhausted() && !m_acceptPartial && m_held > 0 && m_held < m_tupleSize)
        m_truncated = 1;
    if (m_input->IsExhausted())
        m_input = nullptr;
}

void FILT_TupleBufferR::Attach(FILT_FilterBuffer& input)
{
    m_input = &input;
    if (input.IsEndOfData())
        m_endSeen = 1;
    const size_t avail = input.DataAvailable();
    if (avail > 0 && m_held != m_tupleSize && (avail < m_tupleSize || m_held > 0)) {
        const size_t n = std::min<size_t>(m_tupleSize - m_held, avail);
        std::memcpy(m_tuple + m_held, input.GetReadPos(), n);
        input.Consume(n);
        m_held += static_cast<unsigned>(n);
    }
    TruncationCheckAndDetach();
}

size_t FILT_TupleBufferR::TuplesAvailable() const
{
    if (m_truncated)
        return 0;
    if (m_held == m_tupleSize)
        return 1;
    if (m_held > 0)
        return 0;
    if (m_input != nullptr && m_tupleSize > 0)
        return m_input->DataAvailable() / m_tupleSize;
    return 0;
}

const uint8_t* FILT_TupleBufferR::CurrentTuple() const
{
    if (m_truncated)
        return nullptr;
    if (m_held == 0)
        return m_input != nullptr ? m_input->GetReadPos() : nullptr;
    if (m_held == m_tupleSize)
        return m_tuple;
    if (m_acceptPartial)
        return m_tuple;
    return nullptr;
}

void FILT_TupleBufferR::Advance(size_t count)
{
    if (m_truncated || count == 0)
        return;
    if (m_held == m_tupleSize || (m_held > 0 && m_acceptPartial)) {
        m_held = 0;
    } else if (m_input != nullptr) {
        m_input->Consume(count * m_tupleSize);
    }
    if (m_input != nullptr) {
        const size_t avail = m_input->DataAvailable();
        if (avail > 0 && avail < m_tupleSize && m_held == 0) {
            std::memcpy(m_tuple, m_input->GetReadPos(), avail);
            m_input->Consume(avail);
            m_held = static_cast<unsigned>(avail);
        }
        TruncationCheckAndDetach();
    }
}
