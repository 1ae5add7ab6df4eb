#include "GLOB/progress/GLOB_StreamReadOperation.h"

namespace {

constexpr double kDefaultInterval = 0.5;

}  // namespace

GLOB_StreamReadOperation::GLOB_StreamReadOperation()
    : m_Monitor(std::make_unique<GLOB_DocProgressMonitor>(nullptr, kDefaultInterval, 0.0, 1.0))
{
}

GLOB_StreamReadOperation::GLOB_StreamReadOperation(const std::string& name, const std::wstring& description,
                                                   GNRC_CancelCallback* target, double intervalSeconds)
    : GNRC_OperationCore(name, description, nullptr, intervalSeconds),
      m_Monitor(std::make_unique<GLOB_DocProgressMonitor>(target, intervalSeconds, 0.0, 1.0))
{
    GNRC_OperationCore::SetCancelCallback(m_Monitor.get(), intervalSeconds);
}

GLOB_StreamReadOperation::~GLOB_StreamReadOperation() = default;

void GLOB_StreamReadOperation::SetCancelCallback(GNRC_CancelCallback* target, double intervalSeconds)
{
    GNRC_OperationCore::SetCancelCallback(m_Monitor.get(), intervalSeconds);
    m_Monitor->SetTarget(target, intervalSeconds);
}
