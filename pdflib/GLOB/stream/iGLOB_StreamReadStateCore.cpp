#include "GLOB/stream/iGLOB_StreamReadStateCore.h"

#include <algorithm>

#include "FILT/FILT_Filter.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/stream/GLOB_FilterChain.h"

namespace {

constexpr size_t kSmallestDecodedBuffer = 4096;
constexpr size_t kLargestDecodedBuffer = 0x20000;

}  // namespace

iGLOB_StreamReadStateCore::iGLOB_StreamReadStateCore() = default;

iGLOB_StreamReadStateCore::~iGLOB_StreamReadStateCore()
{
    delete m_Decoder;
}

void iGLOB_StreamReadStateCore::SetFilters(const GLOB_Object& filter, const GLOB_Object& parameters)
{
    // Without a filter nothing reads either object again: no copies are made.
    if (filter.IsEmpty() || filter.GetType() == GLOB_TypeNull) {
        m_Filter = GLOB_Object();
        m_Parameters = GLOB_Object();
        return;
    }
    m_Filter = filter.CopyToDefaultDoc();
    m_Parameters = parameters.CopyToDefaultDoc();
}

void iGLOB_StreamReadStateCore::CopyBuffer(const FILT_FilterBuffer& buffer)
{
    m_Raw = buffer;
}

void iGLOB_StreamReadStateCore::Reset()
{
    delete m_Decoder;
    m_Decoder = nullptr;
    m_Raw = FILT_FilterBuffer();
    m_Decoded = FILT_FilterBuffer();
    m_DecodedTotal = 0;
    m_RawTotal = 0;
}

FILT_FilterBuffer& iGLOB_StreamReadStateCore::GetOutput()
{
    Decode();
    return m_Decoder ? m_Decoded : m_Raw;
}

uint32_t iGLOB_StreamReadStateCore::GetRawConsumed() const
{
    return m_RawTotal - static_cast<uint32_t>(m_Raw.DataAvailable());
}

uint32_t iGLOB_StreamReadStateCore::GetDecodedConsumed() const
{
    return m_DecodedTotal - static_cast<uint32_t>(m_Decoded.DataAvailable());
}

bool iGLOB_StreamReadStateCore::HasFilters() const
{
    return !m_Filter.IsEmpty() && m_Filter.GetType() != GLOB_TypeNull;
}

void iGLOB_StreamReadStateCore::Decode()
{
    if (m_Raw.IsExhausted() && !m_Raw.IsEndOfData())
        return;  // the source must deliver more
    if (m_Raw.GetStorageStart() == nullptr)
        return;
    if (!m_Decoded.IsExhausted() || m_Decoded.IsEndOfData())
        return;
    if (!HasFilters())
        return;
    if (!m_Decoder) {
        m_Decoder = GLOB_MakeFilterChain(m_Filter, m_Parameters, GLOB_FilterDecode);
        if (!m_Decoder)
            return;
    }
    if (m_Decoded.GetStorageStart() == nullptr) {
        const size_t size = std::clamp(2 * m_Raw.Size(), kSmallestDecodedBuffer, kLargestDecodedBuffer);
        m_Decoded.SetStorage(nullptr, size, true);
    }
    m_Decoded.Reset();
    try {
        while ((!m_Raw.IsExhausted() || m_Raw.IsEndOfData()) && m_Decoded.IsExhausted() && !m_Decoded.IsEndOfData())
            m_Decoder->ProcessBytes(m_Raw, m_Decoded);
    } catch (const GLIB_Exception& e) {
        GLIB_OStringStream text;
        text << "Caught GLIB_Exception from ProcessBytes(): ";
        GLIB_WriteException(text, e);
        GLIB_LogMessage(2, text.str().c_str(), __FILE__, __LINE__);
        throw;
    }
    m_DecodedTotal += static_cast<uint32_t>(m_Decoded.DataAvailable());
}
