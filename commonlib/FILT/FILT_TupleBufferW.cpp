#include "FILT/FILT_TupleBufferW.h"

#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_Memory.h"

#include <algorithm>
#include <cstring>

FILT_TupleBufferW::FILT_TupleBufferW()
    : FILT_TupleBufferW(1)
{
}

FILT_TupleBufferW::FILT_TupleBufferW(unsigned tupleSize)
{
    SetTupleSize(tupleSize);
}

FILT_TupleBufferW::~FILT_TupleBufferW()
{
    FILT_FreeBytes(m_tuple);
}

void FILT_TupleBufferW::SetTupleSize(unsigned tupleSize)
{
    FILT_FreeBytes(m_tuple);
    m_tuple = nullptr;
    m_tupleSize = tupleSize;
    m_tuple = FILT_AllocateBytes(tupleSize == 0 ? 1 : tupleSize, __LINE__, __FILE__);
    Reset();
}

void FILT_TupleBufferW::Reset()
{
    m_output = nullptr;
    m_pending = 0;
    m_endRequested = 0;
}

void FILT_TupleBufferW::Attach(FILT_FilterBuffer& output)
{
    m_output = &output;
    if (m_pending > 0) {
        const size_t n = std::min<size_t>(m_pending, output.SpaceRemaining());
        if (n > 0) {
            std::memcpy(output.GetWritePos(), m_tuple + (m_tupleSize - m_pending), n);
            output.Produce(n);
            m_pending -= static_cast<unsigned>(n);
            if (m_endRequested && m_pending == 0)
                output.SetEndOfData(true);
        }
    }
}

bool FILT_TupleBufferW::UsesStorage() const
{
    if (m_output == nullptr || m_pending != 0)
        return false;
    const size_t space = m_output->SpaceRemaining();
    return space > 0 && space < m_tupleSize;
}

size_t FILT_TupleBufferW::TuplesAvailable() const
{
    if (m_output == nullptr)
        return 0;
    if (UsesStorage())
        return 1;
    if (m_tupleSize == 0 || m_pending != 0)
        return 0;
    return m_output->SpaceRemaining() / m_tupleSize;
}

uint8_t* FILT_TupleBufferW::CurrentTuple() const
{
    if (m_output == nullptr)
        return nullptr;
    if (UsesStorage())
        return m_tuple;
    return m_output->GetWritePos();
}

void FILT_TupleBufferW::Advance(size_t count)
{
    if (count == 0 || m_output == nullptr)
        return;
    if (!UsesStorage()) {
        m_output->Produce(count * m_tupleSize);
        return;
    }
    m_pending = m_tupleSize;
    const size_t n = m_output->SpaceRemaining();
    std::memcpy(m_output->GetWritePos(), m_tuple, n);
    m_output->Produce(n);
    m_pending -= static_cast<unsigned>(n);
}

void FILT_TupleBufferW::SetEndOfData()
{
    m_endRequested = 1;
    if (m_pending == 0 && m_output != nullptr)
        m_output->SetEndOfData(true);
}
