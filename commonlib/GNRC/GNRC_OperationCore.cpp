#include "GNRC/GNRC_OperationCore.h"

#include "GNRC/GNRC_CancelCallback.h"

GNRC_OperationCore::GNRC_OperationCore(const std::string& name, const std::wstring& description,
                                       GNRC_CancelCallback* callback, double interval)
    : m_name(name), m_description(description), m_callback(callback), m_interval(interval)
{
}

GNRC_OperationCore::~GNRC_OperationCore() = default;

void GNRC_OperationCore::SetCancelCallback(GNRC_CancelCallback* callback, double interval)
{
    m_callback = callback;
    m_interval = interval;
}

void GNRC_OperationCore::NotifyProgress(double fraction)
{
    if (m_callback)
        m_callback->SetProgress(fraction);
}

void GNRC_OperationCore::CheckCancel()
{
    if (m_callback)
        m_callback->SetProgress(m_callback->GetProgress());
}
