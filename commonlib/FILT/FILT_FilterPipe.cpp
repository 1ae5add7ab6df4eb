#include "FILT/FILT_FilterPipe.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"

#include <cstring>

namespace {
constexpr size_t kChainBufferSize = 16384;
const char kPipeName[] = "FILT_FilterPipe";
} // namespace

FILT_FilterPipe::FILT_FilterPipe(size_t bufferSize)
    : m_buffers(2, nullptr),
      m_bufferSize(bufferSize)
{
}

FILT_FilterPipe::~FILT_FilterPipe()
{
    for (FILT_Filter* filter : m_filters)
        delete filter;
    for (size_t i = 1; i + 1 < m_buffers.size(); ++i)
        delete m_buffers[i];
}

const char* FILT_FilterPipe::GetName() const
{
    return kPipeName;
}

bool FILT_FilterPipe::Insert(size_t position, FILT_Filter* filter)
{
    const size_t formerCount = m_filters.size();
    if (position > formerCount)
        position = formerCount;
    m_filters.insert(m_filters.begin() + static_cast<std::ptrdiff_t>(position), filter);

    size_t bufferIndex = 0;
    if (formerCount > 0 && position < formerCount)
        bufferIndex = position + 1;
    else if (position > 0)
        bufferIndex = position;
    if (bufferIndex != 0) {
        FILT_FilterBuffer* buffer = GLIB_NEW FILT_FilterBuffer(m_bufferSize);
        m_buffers.insert(m_buffers.begin() + static_cast<std::ptrdiff_t>(bufferIndex), buffer);
    }
    return true;
}

bool FILT_FilterPipe::Append(FILT_Filter* filter)
{
    return Insert(m_filters.size(), filter);
}

bool FILT_FilterPipe::Prepend(FILT_Filter* filter)
{
    return Insert(0, filter);
}

void FILT_FilterPipe::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    if (m_filters.empty()) {
        input.MoveTo(output);
        if (input.IsEndOfData() && input.IsExhausted())
            output.SetEndOfData(true);
        return;
    }

    const long last = static_cast<long>(m_filters.size()) - 1;
    m_buffers.front() = &input;
    m_buffers.back() = &output;

    if (m_current < 0)
        m_current = 0;
    if (m_current > last)
        m_current = last;

    while (m_current >= 0 && m_current <= last) {
        const size_t i = static_cast<size_t>(m_current);
        FILT_FilterBuffer& in = *m_buffers[i];
        FILT_FilterBuffer& out = *m_buffers[i + 1];
        m_filters[i]->ProcessBytes(in, out);
        if (in.IsExhausted() && !in.IsEndOfData() && out.SpaceRemaining() > 0) {
            // The filter waits for input: give the one before it the whole
            // buffer to write into.
            --m_current;
            in.Rewind();
        } else {
            ++m_current;
        }
    }

    m_buffers.front() = nullptr;
    m_buffers.back() = nullptr;
}

FILT_Filter* FILT_ChainFilters(FILT_Filter* first, FILT_Filter* second)
{
    if (first == nullptr)
        return second;
    if (second == nullptr)
        return first;
    if (std::strcmp(first->GetName(), kPipeName) == 0) {
        static_cast<FILT_FilterPipe*>(first)->Append(second);
        return first;
    }
    if (std::strcmp(second->GetName(), kPipeName) != 0) {
        FILT_FilterPipe* pipe = GLIB_NEW FILT_FilterPipe(kChainBufferSize);
        pipe->Append(first);
        pipe->Append(second);
        return pipe;
    }
    static_cast<FILT_FilterPipe*>(second)->Prepend(first);
    return second;
}
