#include "EXGM/EXGM_HostProgress.h"

#include "GLIB/GLIB_Exception.h"
#include "XCHG/XCHG_AVCalls5.h"

EXGM_HostProgress::EXGM_HostProgress(HOST_Word duration)
{
    try
    {
        m_Monitor = reinterpret_cast<const HOST_ProgressMonitorRec*>(
            XCHG_AVCall15(reinterpret_cast<HOST_Word>(&m_ClientData)));
    }
    catch (const GLIB_Exception&)
    {
        m_Monitor = nullptr;
    }
    if (!m_Monitor)
        return;
    if (m_Monitor->setDuration)
        m_Monitor->setDuration(duration, m_ClientData);
    if (m_Monitor->beginOperation)
        m_Monitor->beginOperation(m_ClientData);
}

EXGM_HostProgress::~EXGM_HostProgress()
{
    if (m_Monitor && m_Monitor->endOperation)
        m_Monitor->endOperation(m_ClientData);
}

void EXGM_HostProgress::SetValue(HOST_Word value)
{
    if (m_Monitor && m_Monitor->setValue)
        m_Monitor->setValue(value, m_ClientData);
}
