#include "GLOB/stream/iGLOB_StreamData_Impl.h"

#include "GLIB/GLIB_MessageDispatcher.h"

iGLOB_StreamData_Impl::iGLOB_StreamData_Impl() = default;

iGLOB_StreamData_Impl::iGLOB_StreamData_Impl(const GLIB_MessageDispatcher& docDispatcher)
    : m_DocDispatcher(std::make_unique<GLIB_MessageDispatcher>(docDispatcher))
{
}

iGLOB_StreamData_Impl::~iGLOB_StreamData_Impl() = default;

void iGLOB_StreamData_Impl::SetDecodedLength(uint32_t length)
{
    if (m_DecodedLengthKnown)
        return;
    m_DecodedLengthKnown = true;
    m_DecodedLength = length;
}

void iGLOB_StreamData_Impl::SetDocDispatcher(const GLIB_MessageDispatcher& docDispatcher)
{
    m_DocDispatcher = std::make_unique<GLIB_MessageDispatcher>(docDispatcher);
}

void iGLOB_StreamData_Impl::SendDocMessage(const GLIB_Message& message) const
{
    if (m_DocDispatcher)
        m_DocDispatcher->Send(message);
}

bool iGLOB_StreamData_Impl::HasDocListeners() const
{
    return m_DocDispatcher && m_DocDispatcher->GetCount() > 0;
}
