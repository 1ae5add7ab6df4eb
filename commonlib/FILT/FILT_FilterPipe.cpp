#include "FILT/FILT_FilterPipe.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"

#include <cstring>
#include <memory>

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
    std::unique_ptr<FILT_Filter> owned(filter);
    const size_t formerCount = m_filters.size();
    if (position > formerCount)
        position = formerCount;

    size_t bufferIndex = 0;
    if (formerCount > 0 && position < formerCount)
        bufferIndex = position + 1;
    else if (position > 0)
        bufferIndex = position;
    // Everything that can throw comes first, so that the filter list and the
    // buffer list change together or not at all.
    std::unique_ptr<FILT_FilterBuffer> buffer;
    if (bufferIndex != 0) {
        buffer.reset(GLIB_NEW FILT_FilterBuffer(m_bufferSize));
        m_buffers.reserve(m_buffers.size() + 1);
    }
    m_filters.reserve(formerCount + 1);

    m_filters.insert(m_filters.begin() + static_cast<std::ptrdiff_t>(position), owned.release());
    if (buffer)
        m_buffers.insert(m_buffers.begin() + static_cast<std::ptrdiff_t>(bufferIndex), buffer.release());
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

    // The caller's buffers are the pipe's only while a call runs.
    struct Release {
        std::vector<FILT_FilterBuffer*>& buffers;
        ~Release()
        {
            buffers.front() = nullptr;
            buffers.back() = nullptr;
        }
    } release{m_buffers};

    if (m_drained)
        std::rethrow_exception(m_error);
    if (m_current < 0)
        m_current = 0;
    if (m_current > last)
        m_current = last;

    while (m_current >= 0 && m_current <= last) {
        const size_t i = static_cast<size_t>(m_current);
        FILT_FilterBuffer& in = *m_buffers[i];
        FILT_FilterBuffer& out = *m_buffers[i + 1];
        try {
            m_filters[i]->ProcessBytes(in, out);
        } catch (...) {
            // The last filter's bytes are in the caller's output already.
            if (m_current == last && !m_error)
                throw;
            if (m_error) {
                // A later filter failed on what was left: the first error
                // is the cause.
                m_drained = true;
                std::rethrow_exception(m_error);
            }
            m_error = std::current_exception();
            out.SetEndOfData(true);
            ++m_current;
            continue;
        }
        if (in.IsExhausted() && !in.IsEndOfData() && out.SpaceRemaining() > 0) {
            // The filter waits for input: give the one before it the whole
            // buffer to write into.
            --m_current;
            in.Rewind();
        } else {
            ++m_current;
        }
    }

    if (m_error && output.IsEndOfData()) {
        // Everything the filters produced before the error has gone out.
        m_drained = true;
        std::rethrow_exception(m_error);
    }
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
