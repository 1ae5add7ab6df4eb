#include "FILT/FILT_ComponentFilter.h"

#include "GLIB/GLIB_New.h"

#include <cstring>

FILT_ComponentFilter::FILT_ComponentFilter(const std::vector<uint8_t>& selection)
{
    if (selection.empty())
        return;
    m_selection = TMPL_ReferenceCountPointer<FILT_FilterBuffer>(GLIB_NEW FILT_FilterBuffer(selection.size()));
    std::memcpy(m_selection->GetStorageStart(), selection.data(), selection.size());
    m_count = static_cast<uint32_t>(selection.size());
}

FILT_ComponentFilter::~FILT_ComponentFilter() = default;

const char* FILT_ComponentFilter::GetName() const
{
    return "FILT_ComponentFilter";
}

void FILT_ComponentFilter::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    if (m_count == 0) {
        input.Consume(input.DataAvailable());
    } else if (!output.IsFull()) {
        const uint8_t* flags = m_selection->GetStorageStart();
        const uint8_t* src = input.GetReadPos();
        const size_t avail = input.DataAvailable();
        uint8_t* dst = output.GetWritePos();
        const size_t room = output.SpaceRemaining();
        size_t read = 0, written = 0;
        uint32_t k = m_current;
        while (read < avail) {
            const uint8_t keep = flags[k];
            if (++k == m_count)
                k = 0;
            const uint8_t byte = src[read++];
            if (keep != 0) {
                dst[written++] = byte;
                if (written == room)
                    break;
            }
        }
        m_current = k;
        if (read > 0)
            input.Consume(read);
        if (written > 0)
            output.Produce(written);
    }
    if (input.IsEndOfData() && input.IsExhausted())
        output.SetEndOfData(true);
}
