#include "GLOB/stream/GLOB_FilteredStreamWriter.h"

#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

constexpr size_t kFinishBufferSize = 4096;

void Process(FILT_Filter& filter, FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    try {
        filter.ProcessBytes(input, output);
    } catch (const GLIB_Exception& e) {
        GLIB_OStringStream text;
        text << "Caught GLIB_Exception from ProcessBytes(): ";
        GLIB_WriteException(text, e);
        GLIB_LogMessage(2, text.str().c_str(), __FILE__, __LINE__);
        throw;
    }
}

}  // namespace

GLOB_FilteredStreamWriter::GLOB_FilteredStreamWriter() : m_Data(GLOB_Object(), GLOB_Object(), 0) {}

GLOB_FilteredStreamWriter::GLOB_FilteredStreamWriter(const GLOB_StreamData& data, FILT_Filter* filter)
    : m_Data(data), m_Filter(filter)
{
}

GLOB_FilteredStreamWriter::~GLOB_FilteredStreamWriter() = default;

void GLOB_FilteredStreamWriter::SetFilter(FILT_Filter* filter)
{
    m_Filter = TMPL_ReferenceCountPointer<FILT_Filter>(filter);
}

void GLOB_FilteredStreamWriter::Write(FILT_FilterBuffer& buffer)
{
    m_Written = 1;
    if (!m_Filter) {
        m_Data.Write(buffer);
        return;
    }
    // A buffer without storage gives the filter no room: nothing to pass on.
    if (buffer.Size() == 0)
        return;
    FILT_FilterBuffer work(buffer.Size());
    for (;;) {
        if (!work.IsExhausted())
            m_Data.Write(work);
        work.Reset();
        if (buffer.IsExhausted())
            break;
        Process(*m_Filter, buffer, work);
    }
}

GLOB_StreamData GLOB_FilteredStreamWriter::Finish()
{
    if (m_Filter) {
        FILT_FilterBuffer end;
        end.SetEndOfData(true);
        FILT_FilterBuffer work(kFinishBufferSize);
        for (;;) {
            if (!work.IsExhausted())
                m_Data.Write(work);
            if (work.IsEndOfData())
                break;
            work.Reset();
            Process(*m_Filter, end, work);
        }
        m_Data.FinishWriting();
        m_Filter = TMPL_ReferenceCountPointer<FILT_Filter>();
    } else {
        m_Data.FinishWriting();
    }
    return m_Data;
}
