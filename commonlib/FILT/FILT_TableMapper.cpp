#include "FILT/FILT_TableMapper.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>
#include <cstring>

FILT_TableMapper::FILT_TableMapper(const uint8_t* table, uint32_t entries, uint32_t components,
                                   int32_t perComponent, bool complement)
    : m_entries(entries), m_components(components), m_perComponent(perComponent), m_complement(complement ? 1 : 0)
{
    const size_t size = static_cast<size_t>(entries) * components;
    m_table = TMPL_ReferenceCountPointer<FILT_FilterBuffer>(GLIB_NEW FILT_FilterBuffer(size));
    if (size > 0 && table != nullptr)
        std::memcpy(m_table->GetStorageStart(), table, size);
    else if (size > 0)
        std::memset(m_table->GetStorageStart(), 0, size);
}

FILT_TableMapper::~FILT_TableMapper() = default;

const char* FILT_TableMapper::GetName() const
{
    return "FILT_TableMapper";
}

void FILT_TableMapper::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    const uint32_t c = m_components;
    if (!m_table || c == 0 || m_entries == 0) {
        input.Consume(input.DataAvailable());
        if (input.IsEndOfData())
            output.SetEndOfData(true);
        return;
    }
    const uint8_t* table = m_table->GetStorageStart();
    const uint8_t flip = m_complement ? 0xFF : 0x00;
    const uint32_t lastRow = m_entries - 1;
    const bool perComponent = m_perComponent == 1;
    uint32_t k = m_position;

    if (perComponent) {
        const size_t n = std::min(input.DataAvailable(), output.SpaceRemaining());
        const uint8_t* src = input.GetReadPos();
        uint8_t* dst = output.GetWritePos();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t row = std::min<uint32_t>(src[i], lastRow);
            dst[i] = static_cast<uint8_t>(table[static_cast<size_t>(row) * c + k] ^ flip);
            if (++k == c)
                k = 0;
        }
        if (n > 0) {
            m_sample = src[n - 1];
            input.Consume(n);
            output.Produce(n);
        }
    } else {
        while (!output.IsFull()) {
            if (k == 0) {
                if (input.IsExhausted())
                    break;
                m_sample = *input.GetReadPos();
                input.Consume(1);
            }
            const size_t rowStart = static_cast<size_t>(std::min<uint32_t>(m_sample, lastRow)) * c;
            const size_t n = std::min<size_t>(c - k, output.SpaceRemaining());
            uint8_t* dst = output.GetWritePos();
            for (size_t i = 0; i < n; ++i)
                dst[i] = static_cast<uint8_t>(table[rowStart + k + i] ^ flip);
            output.Produce(n);
            k = static_cast<uint32_t>((k + n) % c);
        }
    }
    m_position = k;

    if (input.IsEndOfData() && input.IsExhausted() && (perComponent || k == 0))
        output.SetEndOfData(true);
}
