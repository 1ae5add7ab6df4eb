#include "GLOB/stream/GLOB_FilteredStreamReader.h"

#include "FILT/FILT_Filter.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

constexpr size_t kOutputSize = 0x4000;

}  // namespace

GLOB_FilteredStreamReader::GLOB_FilteredStreamReader() : m_Data(GLOB_Object(), GLOB_Object(), 0) {}

GLOB_FilteredStreamReader::GLOB_FilteredStreamReader(const GLOB_StreamData& data, FILT_Filter* filter)
    : m_Data(data), m_Filter(filter)
{
}

GLOB_FilteredStreamReader::GLOB_FilteredStreamReader(const GLOB_FilteredStreamReader& other)
    : m_Data(other.m_Data), m_Filter(other.m_Filter)
{
}

GLOB_FilteredStreamReader& GLOB_FilteredStreamReader::operator=(const GLOB_FilteredStreamReader& other)
{
    if (this != &other) {
        m_Data = other.m_Data;
        m_Filter = other.m_Filter;
        m_State = GLOB_StreamReadState();
        m_Output = FILT_FilterBuffer();
    }
    return *this;
}

GLOB_FilteredStreamReader::~GLOB_FilteredStreamReader() = default;

void GLOB_FilteredStreamReader::SetFilter(FILT_Filter* filter)
{
    m_Filter = TMPL_ReferenceCountPointer<FILT_Filter>(filter);
}

FILT_FilterBuffer& GLOB_FilteredStreamReader::Read()
{
    if (!m_State)
        m_State = m_Data.OpenRead(0);
    if (!m_Filter)
        return m_Data.Read(m_State);
    if (!m_Output.IsExhausted() || m_Output.IsEndOfData())
        return m_Output;
    if (m_Output.GetStorageStart() == nullptr || m_Output.Size() != kOutputSize)
        m_Output.SetStorage(nullptr, kOutputSize, true);
    FILT_FilterBuffer* chunk = &m_Data.Read(m_State);
    m_Output.Reset();
    try {
        for (;;) {
            if (chunk->IsExhausted() && !chunk->IsEndOfData())
                chunk = &m_Data.Read(m_State);
            m_Filter->ProcessBytes(*chunk, m_Output);
            if (!chunk->IsExhausted() || m_Output.IsEndOfData())
                break;
        }
    } catch (const GLIB_Exception& e) {
        GLIB_OStringStream text;
        text << "Caught GLIB_Exception from ProcessBytes(): ";
        GLIB_WriteException(text, e);
        GLIB_LogMessage(2, text.str().c_str(), __FILE__, __LINE__);
        throw;
    }
    return m_Output;
}

void GLOB_FilteredStreamReader::Close()
{
    if (m_State)
        m_Data.CloseRead(m_State);
    m_State = GLOB_StreamReadState();
    m_Output = FILT_FilterBuffer();
    m_Filter = TMPL_ReferenceCountPointer<FILT_Filter>();
}
