#include "EXCS/EXCS_ProgressMonitor.h"

#include "CSEP/CSEP_SepJobContext.h"
#include "EXCS/EXCS_ColorDialog.h"
#include "GLIB/GLIB_Exception.h"
#include "XCHG/XCHG_AVCalls5.h"

// The host's document progress monitor: its procedures in the host's order.
struct EXCS_ProgressMonitor::HostMonitor
{
    HOST_Word size;
    void (*beginOperation)(void* clientData);
    void (*endOperation)(void* clientData);
    void (*setDuration)(HOST_Word duration, void* clientData);
    void (*setValue)(HOST_Word value, void* clientData);
};

EXCS_ProgressMonitor::EXCS_ProgressMonitor(EXCS_ColorDialog* dialog) : m_Dialog(dialog)
{
    try
    {
        // Viewer call 15: the monitor and its client data.
        m_Monitor = reinterpret_cast<const HostMonitor*>(XCHG_AVCall15(reinterpret_cast<HOST_Word>(&m_ClientData)));
    }
    catch (const GLIB_Exception&)
    {
        m_Monitor = nullptr;
    }
    Call(2, 100);
    Call(0, 0);
}

EXCS_ProgressMonitor::~EXCS_ProgressMonitor()
{
    if (m_Monitor)
        Call(1, 0);
}

void EXCS_ProgressMonitor::Call(int entry, HOST_Word value)
{
    if (!m_Monitor)
        return;
    switch (entry)
    {
    case 0:
        if (m_Monitor->beginOperation)
            m_Monitor->beginOperation(m_ClientData);
        break;
    case 1:
        if (m_Monitor->endOperation)
            m_Monitor->endOperation(m_ClientData);
        break;
    case 2:
        if (m_Monitor->setDuration)
            m_Monitor->setDuration(value, m_ClientData);
        break;
    default:
        if (m_Monitor->setValue)
            m_Monitor->setValue(value, m_ClientData);
        break;
    }
}

bool EXCS_ProgressMonitor::ReportProgress(double fraction)
{
    Call(3, static_cast<HOST_Word>(static_cast<int>(fraction * 100)));
    return m_Dialog ? m_Dialog->PollCancel() : false;
}

void EXCS_ProgressMonitor::Finish()
{
    Call(3, 100);
    Call(1, 0);
    m_Monitor = nullptr;
}

void EXCS_ProgressMonitor::AttachToJob(CSEP_SepJobContext& job) { job.SetProgressCallback(this, 0.5); }
