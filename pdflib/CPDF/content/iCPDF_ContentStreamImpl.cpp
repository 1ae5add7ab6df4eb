#include "CPDF/content/iCPDF_ContentStreamImpl.h"

#include "CPDF/content/iCPDF_Contents_StmRdStCore.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

iCPDF_Contents_StmRdStCore& ContentsState(iGLOB_StreamReadStateCore& state)
{
    return static_cast<iCPDF_Contents_StmRdStCore&>(state);
}

}  // namespace

bool CPDF_IsContentsObject(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    if (kind == GLOB_TypeStream)
        return true;
    if (kind != GLOB_TypeArray)
        return false;
    GLOB_Impl* impl = object.GetImpl();
    const int32_t length = impl->ArrayLength(object);
    for (int32_t i = 0; i < length; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, object, i);
        if (element.GetType() != GLOB_TypeStream)
            return false;
    }
    return true;
}

iCPDF_ContentStreamImpl::iCPDF_ContentStreamImpl(const GLOB_Object& contents) : m_Contents(contents) {}

iCPDF_ContentStreamImpl::~iCPDF_ContentStreamImpl() = default;

bool iCPDF_ContentStreamImpl::IsSameSource(const iGLOB_StreamData_Impl& other) const
{
    const auto* contents = dynamic_cast<const iCPDF_ContentStreamImpl*>(&other);
    if (!contents)
        return false;
    GLOB_Impl* impl = m_Contents.GetImpl();
    if (impl != contents->m_Contents.GetImpl())
        return false;
    return !impl || impl->IsSameObject(m_Contents, contents->m_Contents);
}

uint32_t iCPDF_ContentStreamImpl::GetRawLength() const
{
    GLOB_Impl* impl = m_Contents.GetImpl();
    const GLOB_ObjectType kind = m_Contents.GetType();
    if (kind == GLOB_TypeStream)
        return static_cast<uint32_t>(impl->GetStreamLength(m_Contents));
    uint32_t total = 0;
    if (kind == GLOB_TypeArray) {
        const int32_t length = impl->ArrayLength(m_Contents);
        for (int32_t i = 0; i < length; ++i) {
            GLOB_Object element;
            impl->ArrayGet(element, m_Contents, i);
            total += static_cast<uint32_t>(impl->GetStreamLength(element));
        }
    }
    return total;
}

iGLOB_StreamReadStateCore* iCPDF_ContentStreamImpl::OpenReadState(int32_t, const GLOB_Object&, const GLOB_Object&)
{
    auto* state = GLIB_NEW iCPDF_Contents_StmRdStCore(m_Contents);
    try {
        state->Rewind();
    } catch (...) {
        delete state;
        throw;
    }
    if (m_Contents.GetType() == GLOB_TypeStream) {
        const GLOB_StreamData data = m_Contents.GetStreamData();
        if (data.HasDecodedLength())
            SetDecodedLength(data.GetDecodedLength());
    }
    return state;
}

void iCPDF_ContentStreamImpl::RewindReadState(iGLOB_StreamReadStateCore& state)
{
    ContentsState(state).Rewind();
}

void iCPDF_ContentStreamImpl::Read(iGLOB_StreamReadStateCore& state)
{
    ContentsState(state).ReadNext();
}

void iCPDF_ContentStreamImpl::SeekRaw(iGLOB_StreamReadStateCore&, uint32_t)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, "Logic error; iCPDF_ContentStreamImpl::SeekRaw() isn't supported.",
                    "iCPDF_ContentStreamImpl", __LINE__);
}

void iCPDF_ContentStreamImpl::CloseReadState(iGLOB_StreamReadStateCore& state)
{
    // Nothing reads the state after it is closed: its streams are closed,
    // not opened again.
    ContentsState(state).CloseAll();
    state.Reset();
}
