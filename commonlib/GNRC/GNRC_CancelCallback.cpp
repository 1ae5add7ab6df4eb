#include "GNRC/GNRC_CancelCallback.h"

#include "GNRC/GNRC_Exception.h"

GNRC_CancelCallback::~GNRC_CancelCallback() = default;

void GNRC_CancelCallback::Reset()
{
    m_cancelled = false;
    m_progress = 0.0;
}

bool GNRC_CancelCallback::IsCancelled() const
{
    return m_cancelled;
}

void GNRC_CancelCallback::SetCancelled(bool cancelled)
{
    m_cancelled = cancelled;
}

bool GNRC_CancelCallback::SetProgress(double fraction)
{
    const bool wasCancelled = m_cancelled;
    if (fraction > m_progress)
        m_progress = fraction;
    const bool answer = ReportProgress(m_progress);
    m_cancelled = answer || m_cancelled;
    if (m_cancelled && !wasCancelled)
        throw GNRC_Exception(GNRC_kCancelCode, "Cancel requested", __FILE__, __LINE__);
    return m_cancelled;
}
